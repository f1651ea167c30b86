// Puts the remembered theme on the page's root before its first paint, so a dark start never
// shows a light frame (nor a light one a dark frame) while the editor's script loads. The
// choice is the one the editor applies once it starts: its own setting, else the theme the
// desktop host's windows opened in (remembered from the host's last run), else dark. A plain
// script of its own, not inline, loaded before the stylesheet and run before any paint.
(function () {
  var theme = null;
  try {
    var stored = JSON.parse(localStorage.getItem('app_settings_theme'));
    if (stored === 'dark' || stored === 'light') theme = stored;
  } catch (error) {
    console.warn('theme-start: the stored theme could not be read:', error);
  }
  var host = window.__KORVEL_INTERNALS__;
  if (theme === null && host && typeof host.dark === 'boolean') theme = host.dark ? 'dark' : 'light';
  document.documentElement.setAttribute('data-theme', theme === null ? 'dark' : theme);
})();
