import { describe, expect, it } from 'vitest';
import { getFileDefault } from './fileDefaults';
import { characterKeyFromName, newChapterText, newCharacterText, newScene3DText, newSceneScriptText, newSceneText } from './store/fileDefaultFill';

// Compact JSON keeps key order, so these pin the content and its order exactly.
const expectedJson: Record<string, string> = {
  'chapter.kvcp': '{"name":"First chapter","description":"","nodes":[{"id":"start","x":13.776671767713538,"y":-12.08739100258935,"isStartNode":true,"content":"This is the beginning","brokenLinks":[],"connections":[]}],"id":"","tags":[]}',
  'character.kvch': '{"key":"character","name":"Character","description":"","tags":[],"emotes":{},"properties":{}}',
  'scene.kvsc': '{"version":1,"name":"","description":"","root":{"id":"__root__","name":"Scene","type":"container","visible":true,"userSelect":true,"x":0,"y":0,"w":1280,"h":720,"rotation":0,"opacity":1,"zIndex":0,"props":{"bgColor":"rgba(1, 1, 1, 0)"},"children":[]}}',
  'scene.kv3d': '{"version":1,"name":"","description":"","root":{"id":"__root__","name":"Scene","type":"group","visible":true,"x":0,"y":0,"z":0,"rotationX":0,"rotationY":0,"rotationZ":0,"scaleX":1,"scaleY":1,"scaleZ":1,"props":{"clearFlag":"solid","backgroundColor":"#1a1a1a","ambientColor":"#404040","ambientIntensity":1,"fogEnabled":false,"fogType":"linear","fogColor":"#1a1a1a","fogNear":1,"fogFar":50,"fogDensity":0.05},"children":[{"id":"lgh-directional0000","name":"Directional Light","type":"light_directional","visible":true,"x":3,"y":5,"z":2,"rotationX":0,"rotationY":0,"rotationZ":0,"scaleX":1,"scaleY":1,"scaleZ":1,"props":{"color":"#ffffff","intensity":1,"castShadow":false},"children":[]}]}}',
};

describe('new-file defaults', () => {
  it.each(Object.keys(expectedJson))('%s holds its document, indented by two spaces', (name) => {
    const text = getFileDefault(name);
    expect(JSON.stringify(JSON.parse(text ?? ''))).toBe(expectedJson[name]);
    expect(text).toBe(JSON.stringify(JSON.parse(expectedJson[name]), null, 2));
  });

  it('keeps the shared script as nine CR LF lines with no final line break', () => {
    expect(getFileDefault('script.kvss')).toBe(
      '// Called when scene is ready\r\nonStart(){\r\n\r\n},\r\n\r\n// Called when scene is unmounted\r\nonExit(){\r\n\r\n},',
    );
    expect(newSceneScriptText()).toBe(getFileDefault('script.kvss'));
  });

  it.each(['made_by_humans_splash.kvsc', 'korvel_splash.kvsc', 'Chapter.kvcp', ''])('has nothing for %j', (name) => {
    expect(getFileDefault(name)).toBeNull();
  });
});

describe('filling a default', () => {
  it('sizes a new scene from the display settings and names it', () => {
    const scene = JSON.parse(newSceneText('Intro', 1920, 1080));
    expect(scene).toMatchObject({ name: 'Intro', root: { name: 'Intro', w: 1920, h: 1080, type: 'container' } });
    expect(newSceneText('Intro', 1920, 1080)).not.toContain('\r');
  });

  it('names a 3D scene and its root', () => {
    expect(JSON.parse(newScene3DText('Cave'))).toMatchObject({ name: 'Cave', root: { name: 'Cave', type: 'group' } });
  });

  it('gives a chapter its name and a new id', () => {
    expect(JSON.parse(newChapterText('Act One', 'uuid-1'))).toMatchObject({ name: 'Act One', id: 'uuid-1', nodes: [{ id: 'start' }] });
  });

  it.each([
    ['Old Tom!', 'old_tom'],
    ['Mr. Bean 2', 'mr__bean_2'],
    ['  Émile  ', 'mile'],
    ['snake_case', 'snake_case'],
  ])('keys the character %j as %j', (name, key) => {
    expect(characterKeyFromName(name)).toBe(key);
    expect(JSON.parse(newCharacterText(name))).toMatchObject({ name, key });
  });
});
