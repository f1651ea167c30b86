import type { UiMessages } from '../uiMessages';

const imageViewer: UiMessages = {
  failedImage: 'Theip ar lódáil na híomhá',
  failedVideo: 'Theip ar lódáil an fhíseáin',
  zoomOut: 'Zúmáil amach (-)',
  zoomIn: 'Zúmáil isteach (+)',
  resetZoom: 'Athshocraigh an zúmáil (0)',
  toNearest: 'Athraigh go dtí an chomharsa is gaire (picteilín-foirfe)',
  toSmooth: 'Athraigh go líneach (mín)',
  fit: 'Oiriúnaigh don fhuinneog (F)',
  actualSize: 'Fíormhéid (1)',
  hint: 'Scrollaigh chun zúmáil · Tarraing chun peanáil',
};

export default imageViewer;
