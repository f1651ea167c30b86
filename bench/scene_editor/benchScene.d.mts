/** The scene file's text: N nodes, containers of four children each, the rest of the types side by side. */
export function sceneText(count: number): string;
