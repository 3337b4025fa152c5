// Keeps the site for use offline (its service worker, sw.js beside the pages)
// where the browser allows one: over HTTPS or from this machine (localhost).
// A folder without sw.js (the build's own pages) just works online.
'use strict';

if ('serviceWorker' in navigator && window.isSecureContext) {
  navigator.serviceWorker.register('sw.js').catch(function() {});
}
