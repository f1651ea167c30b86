import { describe, expect, it } from 'vitest';
import { createUiI18n } from '../../shell/i18n';
import { translateHubText } from './hubText';
import { projectNameProblem, type NameRuleContext } from './projectNameRule';

const { t } = createUiI18n('en').global;
const judge = (name: string, context?: NameRuleContext) => {
  const problem = projectNameProblem(name, context);
  return problem ? translateHubText((key, values) => t(key, values ?? {}), problem) : null;
};

describe('the project name rule', () => {
  it.each([
    ['My Story', null],
    ['  Padded  ', null],
    ['Act_2 (draft) - v1.5', null],
    ['Über Geschichte', null],
    ['', 'Project name is required'],
    ['   ', 'Project name is required'],
    ['x'.repeat(64), null],
    ['x'.repeat(65), 'Name must be 64 characters or fewer'],
    ['a/b', 'Name contains invalid characters'],
    ['a\\b', 'Name contains invalid characters'],
    ['..\\..\\evil', 'Name contains invalid characters'],
    ['what?', 'Name contains invalid characters'],
    ['C:', 'Name contains invalid characters'],
    ['.', 'Name must not end with a dot'],
    ['..', 'Name must not end with a dot'],
    ['Story.', 'Name must not end with a dot'],
    ['.hidden', null],
  ])('%j gives %j', (name, expected) => {
    expect(judge(name)).toBe(expected);
  });

  it('refuses a name another listed project has, but lets a project keep its own', () => {
    const listedNames = ['Tale', 'Saga'];
    expect(judge('Tale', { listedNames })).toBe('A project named "Tale" already exists');
    expect(judge('Tale', { listedNames, currentName: 'Tale' })).toBeNull();
    expect(judge('Saga', { listedNames, currentName: 'Tale' })).toBe('A project named "Saga" already exists');
  });

  it('refuses a browser-storage folder name that is taken, even under another display name', () => {
    expect(judge('old-folder', { listedNames: ['Renamed'], takenFolderNames: ['old-folder'] }))
      .toBe('A project named "old-folder" already exists');
  });
});
