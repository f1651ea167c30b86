// State and actions of the project hub: the listing with icons and missing-folder marks,
// and the create, open, rename, delete, export and import actions. The hub never opens
// a project itself; it hands the name or the opened backend to its `open` callbacks.
import { computed, ref } from 'vue';
import { fs, isDesktopApp, opener } from '../../platform';
import { settingsStorage } from '../../shell/settingsStorage';
import { canUseDeviceFolders, getDefaultBackend, originStorageProblem, type OriginStorageProblem } from '../backends';
import { DesktopFolderBackend } from '../backends';
import { DeviceFolderBackend } from '../backends';
import { ProjectManager } from '../backends';
import { splitProjectPath } from '../projectPath';
import type { ProjectListEntry, StorageBackend } from '../backends';
import { checkImportArchive } from './importArchive';
import { freeImportName } from './importNaming';
import { projectNameProblem } from './projectNameRule';
import { getProjectTemplateZip, type ProjectTemplate } from './projectTemplates';
import type { HubText } from './hubText';

export type HubTab = 'templates' | 'projects';
export type HubViewMode = 'grid' | 'list';
export type StorageChoice = 'device' | 'browser';

export interface HubProject extends ProjectListEntry {
  iconUrl?: string;
  missing?: boolean;
}

export interface HubOpenHandlers {
  open(nameOrPath: string, initGit: boolean): void;
  openBackend(backend: StorageBackend, initGit: boolean): void;
}

/** What a failed action shows: a text of the hub's table, or a message of its own. */
export type HubError = HubText | { message: string };

function errorOf(error: unknown, fallbackKey: string): HubError {
  const message = error instanceof Error ? error.message : typeof error === 'string' ? error : '';
  return message ? { message } : { key: fallbackKey };
}

const isDeviceProject = (project: ProjectListEntry) => project.source === 'device';

export function useProjectHub(handlers: HubOpenHandlers) {
  const desktop = isDesktopApp();
  const deviceFolders = !desktop && canUseDeviceFolders();
  // Browser storage is offered once it has answered; until then it is neither offered nor explained.
  const browserStorageProblem = ref<OriginStorageProblem | 'asking' | null>(desktop ? 'missing' : 'asking');
  const storageAnswered = desktop ? Promise.resolve() : originStorageProblem().then((problem) => { browserStorageProblem.value = problem; });
  const browserStorage = computed(() => browserStorageProblem.value === null);
  const activeTab = ref<HubTab>('templates');
  const projects = ref<HubProject[]>([]);
  const loading = ref(false);
  const search = ref('');
  const viewMode = ref<HubViewMode>(settingsStorage.get<HubViewMode>('hub_viewMode', 'grid') === 'list' ? 'list' : 'grid');
  let listedOnce = false;
  let iconUrls: string[] = [];

  const shownProjects = computed(() => {
    const needle = search.value.trim().toLowerCase();
    return needle ? projects.value.filter((project) => project.name.toLowerCase().includes(needle)) : projects.value;
  });

  function setViewMode(mode: HubViewMode): void {
    viewMode.value = mode;
    settingsStorage.set('hub_viewMode', mode);
  }

  function releaseIcons(): void {
    for (const url of iconUrls) URL.revokeObjectURL(url);
    iconUrls = [];
  }

  async function iconUrlOf(project: HubProject): Promise<string | null> {
    if (!project.icon) return null;
    const path = splitProjectPath(project.icon);
    if (isDeviceProject(project)) {
      const backend = new DeviceFolderBackend();
      return (await backend.openProject(project.id)) ? backend.getFileUrl(path) : null;
    }
    if (desktop) {
      const backend = new DesktopFolderBackend();
      return (await backend.openProject(project.path ?? project.id)) ? backend.getFileUrl(path) : null;
    }
    const manager = new ProjectManager();
    await manager.init();
    const handle = await manager.openProject(project.id);
    return handle ? manager.getFileUrl(handle, path) : null;
  }

  async function isMissing(project: HubProject): Promise<boolean> {
    try {
      return !(await fs.exists(project.path ?? project.id));
    } catch {
      return true;
    }
  }

  async function decorate(project: HubProject): Promise<HubProject> {
    const decorated: HubProject = { ...project };
    if (desktop) decorated.missing = await isMissing(project);
    if (project.icon && !decorated.missing) {
      try {
        const url = await iconUrlOf(project);
        if (url) {
          decorated.iconUrl = url;
          iconUrls.push(url);
        }
      } catch (error) {
        console.warn(`projectHub: no icon for ${project.name}:`, error);
      }
    }
    return decorated;
  }

  async function loadProjects(): Promise<void> {
    loading.value = true;
    try {
      await storageAnswered;
      // Without browser storage the page has only the projects of the device's folders.
      const listed: HubProject[] = desktop || browserStorage.value ? await getDefaultBackend().listProjects() : [];
      if (deviceFolders) {
        for (const project of await new DeviceFolderBackend().listProjects()) listed.push({ ...project, source: 'device' });
      }
      releaseIcons();
      projects.value = await Promise.all(listed.map(decorate));
      if (!listedOnce && projects.value.length > 0) activeTab.value = 'projects';
      listedOnce = true;
    } catch (error) {
      console.error('projectHub: listing projects failed:', error);
    } finally {
      loading.value = false;
    }
  }

  // ---- opening ----

  async function openListed(project: HubProject): Promise<void> {
    if (isDeviceProject(project)) {
      const backend = new DeviceFolderBackend();
      if (await backend.openProject(project.id)) handlers.openBackend(backend, false);
      return;
    }
    handlers.open(project.path ?? project.id, false);
  }

  async function openDeviceFolder(): Promise<void> {
    const backend = new DeviceFolderBackend();
    if (await backend.openProject('')) handlers.openBackend(backend, false);
  }

  async function revealFolder(project: HubProject): Promise<void> {
    try {
      await opener.revealItemInDir(project.path ?? project.id);
    } catch (error) {
      console.warn('projectHub: could not show the folder:', error);
    }
  }

  async function refreshMissing(project: HubProject): Promise<void> {
    const missing = await isMissing(project);
    projects.value = projects.value.map((entry) => (entry.id === project.id ? { ...entry, missing } : entry));
  }

  // ---- export ----

  async function exportProject(project: HubProject): Promise<void> {
    try {
      if (isDeviceProject(project)) {
        const backend = new DeviceFolderBackend();
        if (await backend.openProject(project.id)) await backend.downloadFiles([[]], project.name, 'korvel');
      } else if (desktop) {
        const backend = new DesktopFolderBackend();
        if (await backend.openProject(project.path ?? project.id)) await backend.downloadFiles([[]], project.name, 'korvel');
      } else {
        const manager = new ProjectManager();
        await manager.init();
        const handle = await manager.openProject(project.id);
        if (handle) await manager.downloadProjectAsZip(handle, project.name, 'korvel');
      }
    } catch (error) {
      console.error('projectHub: export failed:', error);
    }
  }

  // ---- names ----

  const browserFolderNames = () => projects.value.filter((project) => !isDeviceProject(project) && !desktop).map((project) => project.id);

  function nameProblem(name: string, options: { currentName?: string; creatingInBrowser?: boolean } = {}): HubText | null {
    return projectNameProblem(name, {
      currentName: options.currentName,
      listedNames: projects.value.map((project) => project.name),
      takenFolderNames: options.creatingInBrowser ? browserFolderNames() : [],
    });
  }

  // ---- create ----

  /** Creates the project; null when done or cancelled, else the error to show under the name. */
  async function createProject(template: ProjectTemplate, rawName: string, storage: StorageChoice, initGit: boolean): Promise<HubError | null | 'cancelled'> {
    const name = rawName.trim();
    const inBrowser = !desktop && storage === 'browser';
    const problem = nameProblem(name, { creatingInBrowser: inBrowser });
    if (problem) return problem;
    try {
      const zip = await getProjectTemplateZip(template.id);
      if (desktop) {
        const backend = getDefaultBackend();
        if (!(zip ? await backend.createProjectFromZip(name, zip) : await backend.createProject(name))) return 'cancelled';
        await loadProjects();
        handlers.openBackend(backend, false);
        return null;
      }
      if (storage === 'device') {
        const backend = new DeviceFolderBackend();
        if (!(zip ? await backend.createProjectFromZip(name, zip) : await backend.createProject(name))) return 'cancelled';
        handlers.openBackend(backend, initGit);
        return null;
      }
      if (zip) {
        const manager = new ProjectManager();
        await manager.init();
        await manager.createProjectFromZip(name, zip);
      } else if (!(await getDefaultBackend().createProject(name))) {
        return 'cancelled';
      }
      await loadProjects();
      handlers.open(name, initGit);
      return null;
    } catch (error) {
      console.error('Create project error:', error);
      return errorOf(error, 'projectHub.newDialog.createFailed');
    }
  }

  // ---- rename and delete ----

  const backendOf = (project: HubProject): StorageBackend => (isDeviceProject(project) ? new DeviceFolderBackend() : getDefaultBackend());

  async function renameProject(project: HubProject, rawName: string): Promise<HubError | null> {
    const name = rawName.trim();
    const problem = nameProblem(name, { currentName: project.name });
    if (problem) return problem;
    try {
      if (!(await backendOf(project).renameProject(project.path ?? project.id, name))) return { key: 'projectHub.renameDialog.failed' };
      await loadProjects();
      return null;
    } catch (error) {
      console.error('Rename project error:', error);
      return errorOf(error, 'projectHub.renameDialog.failed');
    }
  }

  async function deleteProject(project: HubProject): Promise<void> {
    try {
      await backendOf(project).deleteProject(project.path ?? project.id);
    } catch (error) {
      console.error('Delete failed:', error);
    }
    await loadProjects();
  }

  // ---- import ----

  async function importArchive(file: File): Promise<void> {
    const checked = await checkImportArchive(file);
    if (!checked.ok) {
      console.error(checked.message);
      return;
    }
    try {
      if (desktop) {
        const backend = getDefaultBackend();
        if (!(await backend.createProjectFromZip(checked.name, file))) return;
        await loadProjects();
        handlers.openBackend(backend, false);
        return;
      }
      const name = freeImportName(checked.name, projects.value.map((project) => project.id));
      const manager = new ProjectManager();
      await manager.init();
      await manager.createProjectFromZip(name, file);
      await loadProjects();
      activeTab.value = 'projects';
      handlers.open(name, false);
    } catch (error) {
      console.error('projectHub: import failed:', error);
    }
  }

  return {
    desktop,
    deviceFolders,
    browserStorage,
    browserStorageProblem,
    activeTab,
    projects,
    shownProjects,
    loading,
    search,
    viewMode,
    setViewMode,
    loadProjects,
    releaseIcons,
    openListed,
    openDeviceFolder,
    revealFolder,
    refreshMissing,
    exportProject,
    createProject,
    renameProject,
    deleteProject,
    importArchive,
  };
}
