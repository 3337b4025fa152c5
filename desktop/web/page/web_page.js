// The page side of the browser host (desktop/web/browser_page.cpp): each
// window built as HTML from its template by the dialog-unit rule, so that it
// has the size and layout of the Qt window; the user's clicks and keys queued
// as events for the program's modal loops; the one wait, on a Worker's clock
// that a hidden tab does not slow down; local storage, the program's lock
// across tabs, the help in a new tab; and the start of a program from its page.
'use strict';

var taPage = (function() {
  // PageEvent::Kind, in order.
  var Kind = {click: 0, cancel: 1, help: 2, sysCommand: 3, answer: 4, shown: 5, end: 6};
  var kIdOk = 1;
  // MessageAnswer::kOk and kCancel.
  var kAnswerOk = 0;
  var kAnswerCancel = 1;
  var kNoControlId = -1;

  // --- The clock: timers in a dedicated Worker, which a hidden tab does not
  // throttle (the page's own run once a second there, then once a minute). ---
  var ticker = new Worker(URL.createObjectURL(new Blob(
      ['onmessage = function(e) { setTimeout(function() { postMessage(e.data); }, e.data.ms); };'],
      {type: 'text/javascript'})));
  var timeouts = new Map();
  var nextTimeout = 1;
  ticker.onmessage = function(e) {
    var done = timeouts.get(e.data.id);
    timeouts.delete(e.data.id);
    if (done) done();
  };
  function after(ms, done) {
    var id = nextTimeout++;
    timeouts.set(id, done);
    ticker.postMessage({id: id, ms: ms});
  }

  // --- Events and the wait ---
  // What ends a wait early besides its time-out (browser_page.h).
  var kWakeOnEvent = 1;
  var kWakeOnPort = 2;
  var queue = [];
  var waiter = null;  // the wait in progress: {resolve, wake}
  var ending = false;
  function post(kind, window, id) {
    queue.push({kind: kind, window: window, id: id === undefined ? 0 : id});
    if (waiter && (waiter.wake & kWakeOnEvent)) settle(waiter);
  }
  // The page's port has news (web_serial.js).
  function portNews() {
    if (waiter && (waiter.wake & kWakeOnPort)) settle(waiter);
  }
  function settle(wait) {
    if (waiter !== wait) return;
    waiter = null;
    wait.resolve(0);
  }
  function wait(timeoutMs, wake) {
    if ((wake & kWakeOnEvent) && queue.length) return Promise.resolve(0);
    return new Promise(function(resolve) {
      var wait = {resolve: resolve, wake: wake};
      waiter = wait;
      if (timeoutMs >= 0) after(timeoutMs, function() { settle(wait); });
    });
  }

  // --- Dialog units: a horizontal unit is a quarter of the font's average
  // half-width character, a vertical one an eighth of its character height,
  // measured as the Qt backend measures them (desktop/dialog_units.cpp). ---
  var units = null;
  function baseUnits() {
    if (units) return units;
    var probe = document.createElement('div');
    probe.className = 'ta-window';
    document.body.appendChild(probe);
    var font = getComputedStyle(probe).font;
    probe.remove();
    var context = document.createElement('canvas').getContext('2d');
    context.font = font;
    var letters = context.measureText('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz');
    var digits = context.measureText('0123456789');
    var width = Math.max(Math.ceil(Math.max(letters.width / 52, digits.width / 10) - 0.01), 1);
    var lineHeight =
        Math.round(letters.fontBoundingBoxAscent) + Math.round(letters.fontBoundingBoxDescent);
    units = {x: width, y: Math.max(2 * width, lineHeight)};
    return units;
  }
  function px(value, base, per) { return Math.round(value * base / per); }
  function place(element, rect) {
    var u = baseUnits();
    element.style.left = px(rect.x, u.x, 4) + 'px';
    element.style.top = px(rect.y, u.y, 8) + 'px';
    element.style.width = px(rect.width, u.x, 4) + 'px';
    element.style.height = px(rect.height, u.y, 8) + 'px';
  }

  // --- Windows ---
  var windows = new Map();  // handle: {frame, client, controls, parent, modal, pendingFocus, lastFocus, menu}
  var order = [];           // handles, oldest first
  var desktop = null;
  var programIcon = '';

  function element(tag, className, text) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function titleBar(handle, caption, closeBox, w) {
    var bar = element('div', 'ta-title');
    var menuButton = element('button', 'ta-menu-button');
    menuButton.type = 'button';
    menuButton.tabIndex = -1;
    menuButton.setAttribute('aria-label', 'menu');
    var menu = element('div', 'ta-menu');
    menu.hidden = true;
    menuButton.addEventListener('click', function(e) {
      e.stopPropagation();
      menu.hidden = menu.hidden ? menu.childElementCount === 0 : true;
    });
    bar.appendChild(menuButton);
    bar.appendChild(element('span', 'ta-caption', caption));
    if (closeBox) {
      var close = element('button', 'ta-close', '\u00d7');
      close.type = 'button';
      close.tabIndex = -1;
      close.setAttribute('aria-label', 'close');
      close.addEventListener('click', function() { post(Kind.cancel, handle); });
      bar.appendChild(close);
    }
    w.menu = menu;
    w.menuButton = menuButton;
    bar.appendChild(menu);
    return bar;
  }

  function makeControl(handle, w, c) {
    var e;
    switch (c.kind) {
      case 'button':
        e = element('button', 'ta-button', c.text);
        e.type = 'button';
        if (c.defaultButton) e.classList.add('ta-default');
        e.addEventListener('click', function() { post(Kind.click, handle, c.id); });
        break;
      case 'field':
      case 'label':
        e = element('div', 'ta-' + c.kind, c.text);
        if (c.text.indexOf('\n') >= 0) e.classList.add('ta-lines');
        if (c.kind === 'field' || c.vcenter) e.classList.add('ta-vcenter');
        e.classList.add('ta-align-' + c.align);
        break;
      case 'group':
        e = element('fieldset', 'ta-group');
        e.appendChild(element('legend', '', c.text));
        break;
      case 'edit':
        e = element('input', 'ta-edit');
        e.type = 'text';
        e.spellcheck = false;
        e.autocomplete = 'off';
        e.taLimit = c.typingLimit;
        if (c.typingLimit > 0) e.maxLength = c.typingLimit;
        if (c.digitsOnly) {
          e.inputMode = 'numeric';
          e.addEventListener('beforeinput', function(event) {
            var text = event.data;
            if (text === null && event.dataTransfer) text = event.dataTransfer.getData('text/plain');
            if (text && /[^0-9]/.test(text)) event.preventDefault();
          });
        }
        e.addEventListener('input', function() {
          // What beforeinput could not refuse (an input method's composition,
          // text inserted by a command) goes again, the caret kept in place.
          if (c.digitsOnly && /[^0-9]/.test(e.value)) {
            var caret = e.selectionStart - e.value.slice(0, e.selectionStart).replace(/[0-9]/g, '').length;
            e.value = e.value.replace(/[^0-9]/g, '');
            e.setSelectionRange(caret, caret);
          }
          // A value the program set beyond the typing limit keeps it until it is short enough.
          if (e.taLimit > 0 && e.value.length <= e.taLimit) e.maxLength = e.taLimit;
        });
        break;
      case 'check':
      case 'radio':
        e = element('label', 'ta-' + c.kind);
        var box = element('input');
        box.type = c.kind === 'check' ? 'checkbox' : 'radio';
        if (c.kind === 'radio') box.name = 'ta-' + handle + '-' + c.group;
        box.addEventListener('click', function() { post(Kind.click, handle, c.id); });
        e.appendChild(box);
        e.appendChild(element('span', '', c.text));
        e.taInput = box;
        break;
      case 'combo':
        e = element('select', 'ta-combo');
        c.items.forEach(function(item) { e.appendChild(element('option', '', item)); });
        e.selectedIndex = -1;
        break;
      case 'progress':
        e = element('div', 'ta-progress');
        e.appendChild(element('div', 'ta-progress-bar'));
        break;
      default:
        e = element('div');
    }
    place(e, c);
    if (c.kind === 'combo') e.style.height = '';  // the template's height is the open list's
    var focusable = e.taInput || (/^(button|edit|combo)$/.test(c.kind) ? e : null);
    if (focusable && !c.tabStop) focusable.tabIndex = -1;
    if (focusable) {
      focusable.addEventListener('focus', function() { w.lastFocus = focusable; });
    }
    e.taKind = c.kind;
    e.taFocusable = focusable;
    return e;
  }

  function onKey(handle, w, event) {
    if (!isActive(handle)) return;
    var key = event.key;
    if (key === 'Escape') {
      event.preventDefault();
      if (!w.menu.hidden) {
        w.menu.hidden = true;
      } else {
        post(Kind.cancel, handle);
      }
    } else if (key === 'F1') {
      event.preventDefault();
      post(Kind.help, handle);
    } else if (key === 'Enter') {
      var target = event.target;
      if (target.tagName === 'BUTTON' || target.tagName === 'SELECT') return;  // its own
      event.preventDefault();
      if (w.isBox) return;
      var defaultButton = w.client.querySelector('.ta-default');
      if (!defaultButton) {
        post(Kind.click, handle, kIdOk);
      } else if (!defaultButton.disabled) {
        post(Kind.click, handle, defaultButton.taId);
      }
    } else if (key === 'Tab') {
      // Round the window's own controls, as a dialog does.
      var stops = tabStops(w);
      if (!stops.length) return;
      var at = stops.indexOf(document.activeElement);
      if (event.shiftKey && at <= 0) {
        event.preventDefault();
        focusElement(stops[stops.length - 1]);
      } else if (!event.shiftKey && (at < 0 || at === stops.length - 1)) {
        event.preventDefault();
        focusElement(stops[0]);
      }
    } else if (key === ' ' && event.altKey) {
      event.preventDefault();
      w.menu.hidden = w.menu.childElementCount === 0;
    }
  }

  function tabStops(w) {
    var stops = [];
    w.frame.querySelectorAll('button, input, select').forEach(function(e) {
      if (e.tabIndex < 0 || e.disabled || e.closest('.ta-title')) return;
      // A radio group is one stop: its checked button, else its first.
      if (e.type === 'radio') {
        var group = w.frame.querySelectorAll('input[name="' + e.name + '"]');
        var checked = Array.prototype.find.call(group, function(r) { return r.checked; });
        if (e !== (checked || group[0])) return;
      }
      stops.push(e);
    });
    return stops;
  }

  function focusElement(e) {
    e.focus();
    if (e.tagName === 'INPUT' && e.type === 'text') e.select();
  }

  function isActive(handle) {
    var w = windows.get(handle);
    return w && !w.frame.inert;
  }

  // The innermost modal window and what opened after it are usable; the rest is inert.
  function updateInert() {
    var top = -1;
    order.forEach(function(handle, index) { if (windows.get(handle).modal) top = index; });
    order.forEach(function(handle, index) { windows.get(handle).frame.inert = index < top; });
  }

  function position(w) {
    var frame = w.frame;
    var area = desktop.getBoundingClientRect();
    var over = null;
    if (!w.centred && w.parent && windows.has(w.parent)) {
      over = windows.get(w.parent).frame.getBoundingClientRect();
    }
    if (!over || over.width === 0) over = {left: 0, top: 0, width: area.width, height: area.height};
    else over = {left: over.left - area.left, top: over.top - area.top, width: over.width, height: over.height};
    var left = over.left + (over.width - frame.offsetWidth) / 2;
    var top = over.top + (over.height - frame.offsetHeight) / 2;
    frame.style.left = Math.max(0, Math.round(left)) + 'px';
    frame.style.top = Math.max(0, Math.round(top)) + 'px';
  }

  function addWindow(handle, parent, caption, closeBox, modal, centred) {
    var w = {controls: new Map(), byIndex: [], parent: parent, modal: modal, centred: centred};
    var frame = element('div', 'ta-window');
    frame.hidden = true;
    frame.dataset.handle = handle;
    frame.setAttribute('role', 'dialog');
    frame.setAttribute('aria-label', caption);
    frame.appendChild(titleBar(handle, caption, closeBox, w));
    var client = element('div', 'ta-client');
    frame.appendChild(client);
    frame.addEventListener('keydown', function(event) { onKey(handle, w, event); });
    frame.addEventListener('mousedown', function(event) {
      if (!event.target.closest('.ta-menu, .ta-menu-button')) w.menu.hidden = true;
    });
    w.frame = frame;
    w.client = client;
    windows.set(handle, w);
    order.push(handle);
    desktop.appendChild(frame);
    return w;
  }

  function openWindow(handle, parent, description, modal) {
    var w = addWindow(handle, parent, description.caption, description.closeBox, modal,
                      description.centred);
    var u = baseUnits();
    w.client.style.width = px(description.width, u.x, 4) + 'px';
    w.client.style.height = px(description.height, u.y, 8) + 'px';
    description.controls.forEach(function(c) {
      var e = makeControl(handle, w, c);
      e.taId = c.id;
      w.byIndex.push(e);
      if (c.id !== kNoControlId) e.dataset.id = c.id;
      w.client.appendChild(e);
      if (c.id !== kNoControlId) w.controls.set(c.id, e);
      if (!w.firstStop && e.taFocusable && c.tabStop) w.firstStop = e.taFocusable;
    });
    updateInert();
  }

  var iconSymbols = {information: 'i', warning: '!', question: '?'};
  function openMessageBox(handle, parent, box) {
    var w = addWindow(handle, parent, box.caption, true, true, false);
    w.isBox = true;
    w.client.classList.add('ta-box');
    var body = element('div', 'ta-box-body');
    if (box.icon) body.appendChild(element('div', 'ta-icon ta-icon-' + box.icon, iconSymbols[box.icon]));
    body.appendChild(element('div', 'ta-box-text', box.text));
    w.client.appendChild(body);
    var row = element('div', 'ta-box-buttons');
    box.buttons.forEach(function(button, index) {
      var b = element('button', 'ta-button', button.label);
      b.type = 'button';
      b.addEventListener('click', function() { post(Kind.answer, handle, button.answer); });
      if (index === 0) {
        b.classList.add('ta-default');
        w.pendingFocus = b;
      }
      row.appendChild(b);
    });
    w.client.appendChild(row);
    updateInert();
    showWindow(handle);
  }

  function showWindow(handle) {
    var w = windows.get(handle);
    if (!w) return;
    w.frame.hidden = false;
    position(w);
    var focus = w.pendingFocus || w.firstStop;
    if (focus && !w.frame.inert) focusElement(focus);
    // Once the window has been painted; a hidden tab paints nothing, so the
    // Worker's clock stands in for the frame there.
    var posted = false;
    var shown = function() {
      if (posted) return;
      posted = true;
      if (windows.get(handle) === w) post(Kind.shown, handle);
    };
    if (!document.hidden) requestAnimationFrame(function() { after(0, shown); });
    after(document.hidden ? 0 : 100, shown);
  }

  function closeWindow(handle) {
    if (chooserHandle === handle) closeChooser();
    var w = windows.get(handle);
    if (!w) return;
    w.frame.remove();
    windows.delete(handle);
    order.splice(order.indexOf(handle), 1);
    updateInert();
    // The focus goes back to where it was in the window that is active again.
    for (var i = order.length - 1; i >= 0; --i) {
      var active = windows.get(order[i]);
      if (active.frame.inert || active.frame.hidden) continue;
      if (active.lastFocus && active.lastFocus.isConnected) active.lastFocus.focus();
      break;
    }
  }

  // --- The port chooser, in place of the COM1–COM9 choice ---
  // Web Serial opens the browser's chooser only in answer to a click or a key;
  // where the user's last one has gone stale, a box of the page asks for one.
  var chooserHandle = 0;  // the program's chooser open now, for its window handle
  var chooserBox = null;
  var askForPort = null;  // function(done, refused): the browser's chooser
  var chooserTexts = {text: '', choose: '', cancel: ''};
  function closeChooser() {
    if (chooserBox) chooserBox.remove();
    chooserBox = null;
    chooserHandle = 0;
  }
  function showChooserBox(done) {
    var box = element('div', 'ta-chooser');
    box.setAttribute('role', 'dialog');
    box.appendChild(element('p', '', chooserTexts.text));
    var choose = element('button', 'ta-button ta-default', chooserTexts.choose);
    var cancel = element('button', 'ta-button', chooserTexts.cancel);
    choose.type = cancel.type = 'button';
    choose.addEventListener('click', function() {
      box.remove();
      askForPort(done, function() { done(null); });
    });
    cancel.addEventListener('click', function() {
      box.remove();
      done(null);
    });
    box.appendChild(choose);
    box.appendChild(cancel);
    desktop.appendChild(box);
    chooserBox = box;
    choose.focus();
  }
  // Asks the user for a port; done(port or null).
  function choosePort(done) {
    if (!askForPort) {
      done(null);
      return;
    }
    var active = navigator.userActivation ? navigator.userActivation.isActive : true;
    if (!active) {
      showChooserBox(done);
      return;
    }
    askForPort(done, function() { showChooserBox(done); });
  }
  function openPortChooser(handle) {
    chooserHandle = handle;
    choosePort(function(port) {
      if (chooserHandle !== handle) return;
      closeChooser();
      if (port) taSerial.use(port);
      post(Kind.answer, handle, port ? kAnswerOk : kAnswerCancel);
    });
  }

  function control(handle, id) {
    var w = windows.get(handle);
    return w ? w.controls.get(id) : undefined;
  }

  // --- Fitting the texts (desktop/web/text_fit.cpp decides, by the hosts' rule) ---
  var kClientArea = -1;
  function pointsToPx(points) { return points * 4 / 3; }
  // Every text node of `e` lies inside its box (a line that runs on or a
  // second line that does not fit would leave it).
  function textInside(e) {
    var box = e.getBoundingClientRect();
    var walker = document.createTreeWalker(e, NodeFilter.SHOW_TEXT);
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
      if (!node.textContent.trim()) continue;
      var range = document.createRange();
      range.selectNodeContents(node);
      var text = range.getBoundingClientRect();
      if (text.left < box.left - 0.5 || text.right > box.right + 0.5 || text.bottom > box.bottom + 0.5) {
        return false;
      }
    }
    return true;
  }
  function fitted(e, width, points, measure) {
    var oldWidth = e.style.width;
    var oldSize = e.style.fontSize;
    e.style.width = width + 'px';
    e.style.fontSize = pointsToPx(points) + 'px';
    var result = measure();
    e.style.width = oldWidth;
    e.style.fontSize = oldSize;
    return result;
  }
  // A hidden window lays nothing out: it is measured where it will show, out of sight.
  function measured(handle, measure) {
    var frame = windows.get(handle).frame;
    var hidden = frame.hidden;
    if (hidden) {
      frame.style.visibility = 'hidden';
      frame.hidden = false;
    }
    var result = measure();
    if (hidden) {
      frame.hidden = true;
      frame.style.visibility = '';
    }
    return result;
  }

  function textElement(e) {
    if (e.taKind === 'check' || e.taKind === 'radio') return e.lastChild;
    if (e.taKind === 'group') return e.firstChild;
    return e;
  }

  return {
    Kind: Kind,

    // --- What the wasm calls ---
    openWindow: openWindow,
    showWindow: showWindow,
    closeWindow: closeWindow,
    openMessageBox: openMessageBox,
    itemText: function(handle, id) {
      var e = control(handle, id);
      if (!e) return '';
      if (e.taKind === 'edit') return e.value;
      if (e.taKind === 'combo') return e.selectedIndex < 0 ? '' : e.options[e.selectedIndex].text;
      return textElement(e).textContent;
    },
    setItemText: function(handle, id, text) {
      var e = control(handle, id);
      if (!e) return;
      if (e.taKind === 'edit') {
        // In full, beyond the typing limit.
        if (e.taLimit > 0) e.maxLength = Math.max(e.taLimit, text.length);
        e.value = text;
      } else if (e.taKind !== 'combo' && e.taKind !== 'progress') {
        textElement(e).textContent = text;
        if (e.taKind === 'label' || e.taKind === 'field') {
          e.classList.toggle('ta-lines', text.indexOf('\n') >= 0);
        }
      }
    },
    isChecked: function(handle, id) {
      var e = control(handle, id);
      return !!(e && e.taInput && e.taInput.checked);
    },
    check: function(handle, id, checked) {
      var e = control(handle, id);
      // A radio button checked clears the others of its group by itself.
      if (e && e.taInput) e.taInput.checked = checked;
    },
    comboIndex: function(handle, id) {
      var e = control(handle, id);
      return e && e.taKind === 'combo' ? e.selectedIndex : -1;
    },
    setComboIndex: function(handle, id, index) {
      var e = control(handle, id);
      if (e && e.taKind === 'combo') e.selectedIndex = index >= 0 && index < e.options.length ? index : -1;
    },
    focus: function(handle, id) {
      var w = windows.get(handle);
      if (!w) return;
      var target = id === kNoControlId ? w.firstStop : (w.controls.get(id) || {}).taFocusable;
      if (!target) return;
      if (w.frame.hidden) {
        w.pendingFocus = target;
      } else {
        focusElement(target);
      }
    },
    enable: function(handle, id, enabled) {
      var e = control(handle, id);
      if (!e) return;
      if (e.taFocusable) e.taFocusable.disabled = !enabled;
      e.classList.toggle('ta-disabled', !enabled);
    },
    setProgress: function(handle, id, low, high, position) {
      var e = control(handle, id);
      if (!e || e.taKind !== 'progress') return;
      var share = high > low ? (position - low) / (high - low) : 0;
      e.firstChild.style.width = (Math.min(Math.max(share, 0), 1) * 100) + '%';
    },
    appendMenuEntry: function(handle, text, command) {
      var w = windows.get(handle);
      if (!w) return;
      if (w.menu.childElementCount) w.menu.appendChild(element('hr'));
      var entry = element('button', 'ta-menu-entry', text);
      entry.type = 'button';
      entry.addEventListener('click', function() {
        w.menu.hidden = true;
        post(Kind.sysCommand, handle, command);
      });
      w.menu.appendChild(entry);
    },
    controlRect: function(handle, index) {
      var w = windows.get(handle);
      if (!w) return {x: 0, y: 0, width: 0, height: 0};
      var e = index === kClientArea ? w.client : w.byIndex[index];
      return measured(handle, function() {
        return {x: e.offsetLeft, y: e.offsetTop, width: e.offsetWidth, height: e.offsetHeight};
      });
    },
    showsWholeText: function(handle, index, width, points) {
      var w = windows.get(handle);
      if (!w || !w.byIndex[index]) return true;
      var e = w.byIndex[index];
      return measured(handle, function() {
        return fitted(e, width, points, function() { return textInside(e); });
      });
    },
    fitControl: function(handle, index, width, points) {
      var w = windows.get(handle);
      if (!w || !w.byIndex[index]) return;
      w.byIndex[index].style.width = width + 'px';
      w.byIndex[index].style.fontSize = pointsToPx(points) + 'px';
    },
    showIcon: function(handle, svg) {
      var w = windows.get(handle);
      if (!w) return;
      programIcon = 'data:image/svg+xml,' + encodeURIComponent(svg);
      w.menuButton.style.backgroundImage = 'url("' + programIcon + '")';
      var link = document.querySelector('link[rel=icon]') || element('link');
      link.rel = 'icon';
      link.href = programIcon;
      document.head.appendChild(link);
    },
    openInNewTab: function(url) {
      var tab = window.open(url, '_blank');
      if (!tab) return false;
      tab.opener = null;
      return true;
    },
    browserLanguage: function() { return navigator.language || ''; },
    storedValue: function(key) {
      try {
        return localStorage.getItem(key);
      } catch (e) {
        return null;
      }
    },
    storeValue: function(key, value) {
      try {
        localStorage.setItem(key, value);
      } catch (e) {
        // Storage refused (private mode, full): the value lasts for this visit only.
      }
    },
    holdsProgramLock: function() { return lockHeld; },
    endRequested: function() { return ending; },
    nextEvent: function() { return queue.shift() || null; },
    wait: wait,
    openPortChooser: openPortChooser,

    // --- The page's own ---
    setDesktop: function(area) { desktop = area; },
    portNews: portNews,
    choosePort: choosePort,
    // The browser's chooser (askForPort) and the texts of the page's box that asks for a click.
    setPortChooser: function(ask, texts) {
      askForPort = ask;
      chooserTexts = texts;
    },
    // The page is going away: the program hears it at its next wait.
    end: function() {
      if (ending) return;
      ending = true;
      post(Kind.end, 0);
    },
  };
}());

// The texts of the programs' pages, "%s" standing for the program's name.
var taPageTexts = {
  japanese: {
    programs: {
      taconfig: {
        title: 'taconfig — KORVIA X-7 の設定',
        intro: 'KORVIA X-7 の通信料金、直前の番号、切断理由を読み、設定を変更します。',
      },
      taupdate: {
        title: 'taupdate — KORVIA X-7 のファームウェア更新',
        intro: 'KORVIA X-7 をダウンロードモードにして、新しいファームウェアを送ります。',
      },
    },
    connect: '接続する',
    noPort: 'ポートが選ばれませんでした。',
    otherPort: 'ほかのポートを選ぶ…',
    portTaken: '次に接続するときから、このポートを使います。',
    chooser: {text: 'KORVIA X-7 をつないだポートを選んでください。', choose: 'ポートを選ぶ…', cancel: 'キャンセル'},
    simulated: '本体なしで試す（模擬アダプタ）',
    loading: '読み込み中…',
    ended: '%s は終了しました。',
    elsewhere: '%s はほかのタブで開いています。',
    failed: '%s を実行できませんでした:',
    noSerial: 'このブラウザーはシリアルポートを使えません（Web Serial がありません）。KORVIA X-7 につなぐには、パソコンの Chrome、Edge または Opera でこのページを開いてください。本体なしで試すことはできます。',
    noRun: 'このブラウザーではこのページのプログラムを動かせません。パソコンの Chrome、Edge または Opera（バージョン 137 以降）でこのページを開いてください。',
  },
  english: {
    programs: {
      taconfig: {
        title: 'taconfig — KORVIA X-7 settings',
        intro: 'Reads the call charges, the last numbers and the disconnect cause of the KORVIA X-7, and changes its settings.',
      },
      taupdate: {
        title: 'taupdate — KORVIA X-7 firmware update',
        intro: 'Switches the KORVIA X-7 into download mode and sends it the new firmware.',
      },
    },
    connect: 'Connect',
    noPort: 'No port was chosen.',
    otherPort: 'Choose another port…',
    portTaken: 'The next connection uses this port.',
    chooser: {text: 'Choose the port the KORVIA X-7 is connected to.', choose: 'Choose the port…', cancel: 'Cancel'},
    simulated: 'Try it without the box (simulated adapter)',
    loading: 'Loading…',
    ended: '%s has ended.',
    elsewhere: '%s is already open in another tab.',
    failed: '%s could not run:',
    noSerial: 'This browser cannot use serial ports (it has no Web Serial). To connect to the KORVIA X-7, open this page in Chrome, Edge or Opera on a desktop computer. You can still try it without the box.',
    noRun: 'This browser cannot run the program of this page. Open this page in Chrome, Edge or Opera, version 137 or later, on a desktop computer.',
  },
};

// The windows' font loaded (web_page.css), or given up on: then the windows
// are measured in the face the browser falls back to.
function taWindowFont() {
  if (!document.fonts) return Promise.resolve();
  return document.fonts.load('12px "TA IPAPGothic"').catch(function() {});
}

// The program's lock across the browser's tabs (Web Locks), held while it runs.
var lockHeld = false;

// Starts the page of `program` (taconfig or taupdate), in the browser's language.
function taStartPage(program) {
  var options = {program: program};
  var japanese = /^ja\b/i.test(navigator.language || '');
  var language = japanese ? taPageTexts.japanese : taPageTexts.english;
  var texts = {};
  Object.keys(language).forEach(function(key) {
    var text = language[key];
    texts[key] = typeof text === 'string' ? text.replace('%s', program) : text;
  });
  texts.title = language.programs[program].title;
  texts.intro = language.programs[program].intro;
  document.documentElement.lang = japanese ? 'ja' : 'en';
  document.title = texts.title;
  var start = document.getElementById('start');
  var status = document.getElementById('status');
  var connect = document.getElementById('connect');
  var simulated = document.getElementById('simulated');
  document.getElementById('heading').textContent = texts.title;
  document.getElementById('intro').textContent = texts.intro;
  connect.textContent = texts.connect;
  simulated.textContent = texts.simulated;
  connect.disabled = simulated.disabled = true;
  status.textContent = texts.loading;
  taPage.setDesktop(document.getElementById('desktop'));
  window.addEventListener('pagehide', function() { taPage.end(); });

  // The port: Web Serial exists in Chromium's desktop browsers only.
  var note = document.getElementById('serial-note');
  var serial = !!navigator.serial;
  if (!serial) {
    connect.hidden = true;
    note.textContent = texts.noSerial;
    note.hidden = false;
  }
  // A browser that cannot suspend the wasm where it waits (web_wait_jspi.js)
  // cannot run the program at all, the simulated adapter neither.
  Module['taCannotRun'] = function() {
    connect.hidden = simulated.hidden = true;
    status.textContent = '';
    note.textContent = texts.noRun;
    note.hidden = false;
    document.body.dataset.ended = 'unsupported';
  };
  // The browser's chooser; `refused` where the browser wants a fresh click first.
  function askForPort(done, refused) {
    navigator.serial.requestPort().then(function(port) {
      return taRememberedPort.store(options.program, port).then(function() { done(port); });
    }, function(error) {
      if (error && error.name === 'SecurityError') {
        refused();
      } else {
        done(null);
      }
    });
  }
  if (serial) {
    taSerial.onNews(taPage.portNews);
    taSerial.setChooser(taPage.choosePort);
    taPage.setPortChooser(askForPort, texts.chooser);
  }
  // While a program runs on the port: another port for its next open (after
  // a port that opened but where no adapter answered, taupdate tries the same
  // port again, as its COM choice on the desktop would).
  var otherPort = document.getElementById('other-port');
  otherPort.textContent = texts.otherPort;
  otherPort.addEventListener('click', function() {
    askForPort(function(port) {
      if (!port) return;
      taSerial.use(port);
      status.textContent = texts.portTaken;
    }, function() {});
  });
  connect.addEventListener('click', function() {
    if (!taRememberedPort.stored(options.program)) {
      // In the click itself: the browser opens its chooser only then.
      askForPort(function(port) {
        if (!port) {
          status.textContent = texts.noPort;
          return;
        }
        taSerial.use(port);
        run(2);
      }, function() { status.textContent = texts.noPort; });
      return;
    }
    // The port remembered, without asking; where it is gone, the program's
    // first open fails with its port message and the chooser comes next.
    taRememberedPort.find(options.program).then(function(port) {
      taSerial.use(port);
      run(2);
    });
  });

  var loaded = Promise.all([
    new Promise(function(resolve) { Module['onRuntimeInitialized'] = resolve; }),
    // The dialog units are measured from the windows' font: it must be there first.
    taWindowFont(),
  ]);
  var script = document.createElement('script');
  script.src = options.program + '.js';
  document.body.appendChild(script);
  loaded.then(function() {
    connect.disabled = simulated.disabled = false;
    status.textContent = '';
    if (location.hash === '#simulated') run(1);
  });

  function claimLock() {
    if (!navigator.locks) return Promise.resolve(function() {});
    return new Promise(function(claimed) {
      navigator.locks.request('ZEL/' + options.program, {ifAvailable: true}, function(lock) {
        if (!lock) {
          claimed(null);
          return undefined;
        }
        return new Promise(function(release) { claimed(release); });
      });
    });
  }

  function run(link) {
    start.hidden = true;
    otherPort.hidden = link !== 2;
    window.taClickedAt = performance.now();
    claimLock().then(function(release) {
      lockHeld = release !== null;
      return Module['taRun'](link).then(function() {
        if (release) release();
        start.hidden = false;
        connect.hidden = simulated.hidden = otherPort.hidden = true;
        status.textContent = lockHeld ? texts.ended : texts.elsewhere;
        document.body.dataset.ended = lockHeld ? 'ended' : 'elsewhere';
      });
    }).catch(function(reason) {
      start.hidden = false;
      otherPort.hidden = true;
      status.textContent = texts.failed + ' ' + reason;
      document.body.dataset.ended = 'failed';
    });
  }
  simulated.addEventListener('click', function() { run(1); });
}

var Module = {
  print: function(text) { console.log(text); },
  printErr: function(text) { console.warn(text); },
};
