// The scene the scene editor's benchmarks open, at N nodes: text, image and button nodes side
// by side, and containers of four texts, each node with a line of CSS. One generator, so the
// window measured alone and the road through the editor's page open the same scene.

const TYPES = ['text', 'image', 'container', 'button'];

function node(type, id, i, children = []) {
  const props = { css: [`border-radius: ${i % 7}px`] };
  if (type === 'text') Object.assign(props, { content: `Line ${i} of the tale`, fontSize: 14 + (i % 5) });
  return {
    id, name: `${type} ${i}`, type, visible: true, userSelect: true,
    x: (i % 60) * 21, y: Math.floor(i / 60) * 14, w: 80, h: 24, rotation: 0, opacity: 1, zIndex: 0, props, children,
  };
}

/** The scene file's text: N nodes, containers of four children each, the rest of the types side by side. */
export function sceneText(count) {
  const children = [];
  let made = 0;
  while (made < count) {
    const type = TYPES[made % TYPES.length];
    if (type === 'container' && made + 5 <= count) {
      const inner = [0, 1, 2, 3].map((k) => node('text', `tex-${made + 1 + k}`, made + 1 + k));
      children.push(node('container', `con-${made}`, made, inner));
      made += 5;
    } else {
      children.push(node(type === 'container' ? 'text' : type, `${type.slice(0, 3)}-${made}`, made));
      made += 1;
    }
  }
  const root = { id: '__root__', name: 'Scene', type: 'container', visible: true, userSelect: true, x: 0, y: 0, w: 1280, h: 720, rotation: 0, opacity: 1, zIndex: 0, props: {}, children };
  return JSON.stringify({ version: 1, name: 'bench', description: '', root }, null, 2);
}
