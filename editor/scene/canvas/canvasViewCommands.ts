// The scene canvas's view menu (the toolbar's View button) as command rows: the reference
// image, the two scripting views, and the canvas's drawing and snapping switches.
import type { Command, CommandContext } from '../../shell/commandTable';

/** The canvas settings the menu switches. */
export type CanvasViewSwitch = 'showRefBar' | 'showOutlines' | 'showOriginGuides' | 'showGrid' | 'snapEnabled';

export interface CanvasViewActions extends CommandContext {
  isOn(setting: CanvasViewSwitch): boolean;
  toggle(setting: CanvasViewSwitch): void;
  hasReferenceImage: boolean;
  clearReferenceImage(): void;
  /** The visual script editor's module is on. */
  graphEnabled: boolean;
}

const switchRow = (id: CanvasViewSwitch, labelKey: string, dividerBefore = false): Command<CanvasViewActions> => ({
  id, labelKey, dividerBefore, checked: (a) => a.isOn(id), run: (a) => a.toggle(id),
});

export const CANVAS_VIEW_MENU: readonly Command<CanvasViewActions>[] = [
  {
    id: 'referenceImage',
    labelKey: 'sceneEditor.view.referenceImage',
    children: [
      {
        id: 'toggleReferenceBar',
        labelKey: (a) => (a.isOn('showRefBar') ? 'sceneEditor.view.hideReferenceBar' : 'sceneEditor.view.showReferenceBar'),
        checked: (a) => a.isOn('showRefBar'),
        run: (a) => a.toggle('showRefBar'),
      },
      {
        id: 'clearReferenceImage',
        labelKey: 'sceneEditor.view.clearReferenceImage',
        enabled: (a) => a.hasReferenceImage && a.isOn('showRefBar'),
        run: (a) => a.clearReferenceImage(),
      },
    ],
  },
  {
    id: 'scripting',
    labelKey: 'sceneEditor.canvas.scripting',
    dividerBefore: true,
    // Both views are reached from the toolbar; these entries only name them.
    children: [
      { id: 'textScript', labelKey: 'sceneEditor.canvas.textScript', run: () => undefined },
      { id: 'visualScript', labelKey: 'sceneEditor.canvas.visualScript', shown: (a) => a.graphEnabled, run: () => undefined },
    ],
  },
  switchRow('showOutlines', 'sceneEditor.view.outlines', true),
  switchRow('showOriginGuides', 'sceneEditor.canvas.canvasGuide'),
  switchRow('showGrid', 'sceneEditor.view.grid'),
  switchRow('snapEnabled', 'sceneEditor.view.snapping'),
];
