// The template catalogue of the hub and the template zips the editor carries in its own
// files ("project templates/<id>.zip"; the small blank one is inlined by the bundler).
import blankZip from '../../../project templates/blank.zip?url';
import basicNarrativeZip from '../../../project templates/basic_narrative.zip?url';
import basicTemplateZip from '../../../project templates/basic_template.zip?url';
import blankPicture from '../../../project templates/blank.png?url';
import basicNarrativePicture from '../../../project templates/basic_narrative.png?url';
import basicTemplatePicture from '../../../project templates/basic_template.png?url';

export type ProjectTemplateId = 'blank' | 'basic_narrative' | 'basic_template';

/** A template card; `name` and `description` are keys of the hub's texts. */
export interface ProjectTemplate {
  id: ProjectTemplateId;
  nameKey: string;
  descriptionKey: string;
  /** CSS colour of the card. */
  color: string;
  /** A card that is not available shows "Soon" and cannot be clicked. */
  available: boolean;
  picture?: string;
}

const template = (id: ProjectTemplateId, picture: string): ProjectTemplate => ({
  id,
  nameKey: `projectHub.templates.${id}.name`,
  descriptionKey: `projectHub.templates.${id}.description`,
  color: 'var(--text-a30)',
  available: true,
  picture,
});

export const PROJECT_TEMPLATES: readonly ProjectTemplate[] = [
  template('blank', blankPicture),
  template('basic_narrative', basicNarrativePicture),
  template('basic_template', basicTemplatePicture),
];

const TEMPLATE_ZIPS: Readonly<Record<string, string>> = {
  'blank.zip': blankZip,
  'basic_narrative.zip': basicNarrativeZip,
  'basic_template.zip': basicTemplateZip,
};

export type FileFetcher = (url: string) => Promise<Response>;

/** The template zip "<id>.zip" as a Blob, or null for an unknown id or a failed fetch. */
export async function getProjectTemplateZip(id: string, fetcher: FileFetcher = (url) => fetch(url)): Promise<Blob | null> {
  const url = Object.hasOwn(TEMPLATE_ZIPS, `${id}.zip`) ? TEMPLATE_ZIPS[`${id}.zip`] : undefined;
  if (!url) return null;
  try {
    const response = await fetcher(url);
    if (!response.ok) {
      console.warn(`projectTemplates: fetching ${id}.zip answered ${response.status}`);
      return null;
    }
    return await response.blob();
  } catch (error) {
    console.warn(`projectTemplates: fetching ${id}.zip failed:`, error);
    return null;
  }
}
