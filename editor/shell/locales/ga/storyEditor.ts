import type { UiMessages } from '../uiMessages';

// A noun after a numeral changes its first letter by the number (2 to 6 and 7 to 10 differ), which
// two forms cannot follow, so the form for other counts names the count as a label instead.
const storyEditor: UiMessages = {
  brokenLink: '{n} nasc briste | Naisc bhriste: {n}',
  chapter: 'Caibidil',
  saveShortcut: 'Sábháil (Ctrl+S)',
  playChapter: 'Seinn an chaibidil',
  addNode: 'Cuir nód leis',
  resetView: 'Athshocraigh an t-amharc',
  zoomIn: 'Zúmáil isteach',
  zoomOut: 'Zúmáil amach',
  resetZoom: 'Athshocraigh an zúmáil',
  chapterNotFound: 'Níor aimsíodh an chaibidil',
  notAChapter: 'Níl aon chaibidil sa chomhad seo',
  saved: 'Sábháilte',
  renameNode: 'Ainm an nóid',
  dialog: {
    unsavedChanges: 'Tá athruithe gan sábháil sa chaibidil',
    discardChanges: 'Caith na hathruithe i leataobh?',
    discardAndSwitch: 'Caith na hathruithe i leataobh agus téigh go caibidil eile?',
    groupName: 'Ainm an ghrúpa',
    nodeNote: 'Nóta an nóid',
  },
  menu: {
    edit: 'Cuir in eagar',
    rename: 'Athainmnigh',
    duplicate: 'Dúblaigh',
    duplicateNodes: 'Dúblaigh na nóid',
    addNote: 'Cuir nóta leis',
    editNote: 'Cuir an nóta in eagar',
    removeNote: 'Bain an nóta',
    fixBrokenLinks: 'Deisigh na naisc bhriste',
    testFromHere: 'Tástáil as seo',
    jumpHere: 'Léim anseo',
    setAsStart: 'Socraigh mar nód tosaigh',
    delete: 'Scrios',
    deleteNodes: 'Scrios na nóid',
    addNode: 'Cuir nód leis',
    editGroupName: 'Cuir an t-ainm in eagar',
    deleteGroup: 'Scrios an grúpa',
  },
};

export default storyEditor;
