import type { UiMessages } from '../uiMessages';

const fontViewer: UiMessages = {
  failedToLoad: 'Theip ar lódáil an chló',
  previewPlaceholder: 'Clóscríobh téacs samplach…',
  characterSet: 'Tacar carachtar',
  waterfall: 'Eas',
  decrease: 'Laghdaigh an méid (-)',
  increase: 'Méadaigh an méid (+)',
  bold: 'Trom (B)',
  italic: 'Iodálach (I)',
  sampleLabel: 'Téacs samplach',
};

export default fontViewer;
