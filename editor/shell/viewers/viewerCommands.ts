// The viewers' command tables: the keys of the text, font and image viewers. Escape closes
// a viewer from anywhere in it; the letters and signs work while no field has the focus.
import type { Command, KeyChord } from '../commandTable';

/** A plain key: no Ctrl, Cmd or Alt held, so a shortcut of the page or the system passes by. */
const plain = (...keys: string[]): KeyChord[] => keys.map((key) => ({ key, mod: false, alt: false }));

const ESCAPE: readonly KeyChord[] = [{ key: 'Escape', mod: 'either' }];

export interface TextViewerActions {
  save(): void;
  close(): void;
  toggleEditing(): void;
  toggleWrap(): void;
  toggleLineNumbers(): void;
}

export const TEXT_VIEWER_KEYS: readonly Command<TextViewerActions>[] = [
  { id: 'save', keys: [{ key: 's', mod: true }], keysInText: true, run: (a) => a.save() },
  { id: 'close', keys: ESCAPE, keysInText: true, keepsDefault: true, run: (a) => a.close() },
  { id: 'toggleEditing', keys: plain('e'), run: (a) => a.toggleEditing() },
  { id: 'toggleWrap', keys: plain('w'), run: (a) => a.toggleWrap() },
  { id: 'toggleLineNumbers', keys: plain('l'), run: (a) => a.toggleLineNumbers() },
];

export interface FontViewerActions {
  close(): void;
  grow(direction: 1 | -1): void;
  toggleBold(): void;
  toggleItalic(): void;
}

export const FONT_VIEWER_KEYS: readonly Command<FontViewerActions>[] = [
  { id: 'close', keys: ESCAPE, keysInText: true, keepsDefault: true, run: (a) => a.close() },
  { id: 'grow', keys: plain('+', '='), run: (a) => a.grow(1) },
  { id: 'shrink', keys: plain('-'), run: (a) => a.grow(-1) },
  { id: 'toggleBold', keys: plain('b'), run: (a) => a.toggleBold() },
  { id: 'toggleItalic', keys: plain('i'), run: (a) => a.toggleItalic() },
];

export interface ImageViewerActions {
  /** The zoom keys work once the image is shown. */
  ready: boolean;
  close(): void;
  zoomIn(): void;
  zoomOut(): void;
  actualSize(): void;
  fit(): void;
}

const whenReady = (a: ImageViewerActions): boolean => a.ready;

export const IMAGE_VIEWER_KEYS: readonly Command<ImageViewerActions>[] = [
  { id: 'close', keys: ESCAPE, keepsDefault: true, run: (a) => a.close() },
  { id: 'zoomIn', keys: plain('+', '='), enabled: whenReady, run: (a) => a.zoomIn() },
  { id: 'zoomOut', keys: plain('-'), enabled: whenReady, run: (a) => a.zoomOut() },
  { id: 'actualSize', keys: plain('0', '1'), enabled: whenReady, run: (a) => a.actualSize() },
  { id: 'fit', keys: plain('f'), enabled: whenReady, run: (a) => a.fit() },
];
