// The user's hand on the real page (web_page.js) for the host's contract
// suite in Chromium (browser_host_contract_test.cpp): each action done on the
// page's own elements, as the user's click or key would do it, so that the
// page's handlers queue their events. Typing goes through the browser's own
// editing (execCommand's insertText), which keeps an input's maxlength.
'use strict';

var taHand = (function() {
  function frame(handle) {
    return document.querySelector('.ta-window[data-handle="' + handle + '"]');
  }
  function control(handle, id) {
    var e = frame(handle).querySelector('[data-id="' + id + '"]');
    return e && (e.taInput || e);
  }
  return {
    click: function(handle, id) { control(handle, id).click(); },
    type: function(handle, id, text) {
      var edit = control(handle, id);
      if (document.activeElement !== edit) {
        // The caret at the end, as a click into the edit leaves it.
        edit.focus();
        edit.setSelectionRange(edit.value.length, edit.value.length);
      }
      Array.from(text).forEach(function(c) { document.execCommand('insertText', false, c); });
    },
    press: function(handle, key) {
      var target = frame(handle).contains(document.activeElement) ? document.activeElement
                                                                    : frame(handle);
      var event = new KeyboardEvent('keydown', {key: key, bubbles: true, cancelable: true});
      // Enter on a focused button presses it, as the browser does.
      if (target.dispatchEvent(event) && key === 'Enter' && target.tagName === 'BUTTON') {
        target.click();
      }
    },
    closeBox: function(handle) { frame(handle).querySelector('.ta-close').click(); },
    chooseLastMenuEntry: function(handle) {
      var entries = frame(handle).querySelectorAll('.ta-menu-entry');
      entries[entries.length - 1].click();
    },
    // The message box that takes input now, 0 for none.
    activeBox: function() {
      var boxes = document.querySelectorAll('.ta-window:not([inert]):not([hidden])');
      var top = boxes[boxes.length - 1];
      return top && top.querySelector('.ta-box') ? Number(top.dataset.handle) : 0;
    },
  };
}());
