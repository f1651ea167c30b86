// The contents of a new document of each kind, kept as text resources and looked
// up by file name. Create operations parse the JSON ones and set their own fields.

const CHAPTER_DEFAULT = `{
  "name": "First chapter",
  "description": "",
  "nodes": [
    {
      "id": "start",
      "x": 13.776671767713538,
      "y": -12.08739100258935,
      "isStartNode": true,
      "content": "This is the beginning",
      "brokenLinks": [],
      "connections": []
    }
  ],
  "id": "",
  "tags": []
}`;

const CHARACTER_DEFAULT = `{
  "key": "character",
  "name": "Character",
  "description": "",
  "tags": [],
  "emotes": {},
  "properties": {}
}`;

const SCENE_3D_DEFAULT = `{
  "version": 1,
  "name": "",
  "description": "",
  "root": {
    "id": "__root__",
    "name": "Scene",
    "type": "group",
    "visible": true,
    "x": 0,
    "y": 0,
    "z": 0,
    "rotationX": 0,
    "rotationY": 0,
    "rotationZ": 0,
    "scaleX": 1,
    "scaleY": 1,
    "scaleZ": 1,
    "props": {
      "clearFlag": "solid",
      "backgroundColor": "#1a1a1a",
      "ambientColor": "#404040",
      "ambientIntensity": 1,
      "fogEnabled": false,
      "fogType": "linear",
      "fogColor": "#1a1a1a",
      "fogNear": 1,
      "fogFar": 50,
      "fogDensity": 0.05
    },
    "children": [
      {
        "id": "lgh-directional0000",
        "name": "Directional Light",
        "type": "light_directional",
        "visible": true,
        "x": 3,
        "y": 5,
        "z": 2,
        "rotationX": 0,
        "rotationY": 0,
        "rotationZ": 0,
        "scaleX": 1,
        "scaleY": 1,
        "scaleZ": 1,
        "props": {
          "color": "#ffffff",
          "intensity": 1,
          "castShadow": false
        },
        "children": []
      }
    ]
  }
}`;

const SCENE_DEFAULT = `{
  "version": 1,
  "name": "",
  "description": "",
  "root": {
    "id": "__root__",
    "name": "Scene",
    "type": "container",
    "visible": true,
    "userSelect": true,
    "x": 0,
    "y": 0,
    "w": 1280,
    "h": 720,
    "rotation": 0,
    "opacity": 1,
    "zIndex": 0,
    "props": {
      "bgColor": "rgba(1, 1, 1, 0)"
    },
    "children": []
  }
}`;

// Line ends are CR LF and the last line has none: the shared script is written as it is.
const SCENE_SCRIPT_DEFAULT = [
  '// Called when scene is ready',
  'onStart(){',
  '',
  '},',
  '',
  '// Called when scene is unmounted',
  'onExit(){',
  '',
  '},',
].join('\r\n');

const FILE_DEFAULTS: ReadonlyMap<string, string> = new Map([
  ['chapter.kvcp', CHAPTER_DEFAULT],
  ['character.kvch', CHARACTER_DEFAULT],
  ['scene.kv3d', SCENE_3D_DEFAULT],
  ['scene.kvsc', SCENE_DEFAULT],
  ['script.kvss', SCENE_SCRIPT_DEFAULT],
]);

/** The text of the default resource named `fileName`, or null when there is none. */
export function getFileDefault(fileName: string): string | null {
  return FILE_DEFAULTS.get(fileName) ?? null;
}
