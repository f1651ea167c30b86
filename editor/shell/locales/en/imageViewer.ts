import type { UiMessages } from '../uiMessages';

// Texts of the image and video viewer.
const imageViewer: UiMessages = {
  failedImage: 'Failed to load image',
  failedVideo: 'Failed to load video',
  zoomOut: 'Zoom out (-)',
  zoomIn: 'Zoom in (+)',
  resetZoom: 'Reset zoom (0)',
  toNearest: 'Switch to nearest-neighbor (pixel-perfect)',
  toSmooth: 'Switch to linear (smooth)',
  fit: 'Fit to window (F)',
  actualSize: 'Actual size (1)',
  hint: 'Scroll to zoom · Drag to pan',
};

export default imageViewer;
