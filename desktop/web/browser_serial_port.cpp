/*
 * Carries a PagePort's calls to the JavaScript object taSerial. Opening, closing and writing are
 * only started here; their progress is read by polling the state, the failure and the
 * write-in-flight flag, with WaitForNews between polls to let the page work. Received bytes gather
 * on the page's side until TakeInput fetches them.
 */
#include "desktop/web/browser_serial_port.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(void, ta_serial_start_open, (int bitsPerSecond), { taSerial.startOpen(bitsPerSecond); });
EM_JS(void, ta_serial_start_close, (), { taSerial.startClose(); });
EM_JS(int, ta_serial_state, (), { return taSerial.state(); });
// The failure's text, malloc'd (taStringToC), and its number in `code`.
EM_JS(char*, ta_serial_failure, (int* code), {
  const failure = taSerial.failure();
  HEAP32[code >> 2] = failure.code;
  return taStringToC(failure.text);
});
// A copy: the wasm's memory may move before the write settles.
EM_JS(void, ta_serial_start_write, (const char* data, int size),
      { taSerial.startWrite(HEAPU8.slice(data, data + size)); });
EM_JS(int, ta_serial_write_in_flight, (), { return taSerial.writeInFlight() ? 1 : 0; });
EM_JS(int, ta_serial_input_waiting, (), { return taSerial.inputWaiting(); });
// subarray is a view and not a copy, so the script fills the caller's buffer directly.
EM_JS(int, ta_serial_take_input, (char* buffer, int size),
      { return taSerial.takeInput(HEAPU8.subarray(buffer, buffer + size)); });
// clang-format on

namespace ta {

void BrowserSerialPort::StartOpen(std::int32_t bitsPerSecond) {
  ta_serial_start_open(bitsPerSecond);
}

void BrowserSerialPort::StartClose() {
  ta_serial_start_close();
}

PagePort::State BrowserSerialPort::CurrentState() {
  // The script's state numbers must match the order of PagePort::State, as the cast checks
  // nothing.
  return static_cast<State>(ta_serial_state());
}

PortError BrowserSerialPort::Failure() {
  int code = 0;
  char* text = ta_serial_failure(&code);
  // Built before the buffer is freed, since it reads the text; a null text becomes an empty one,
  // and free accepts null.
  PortError failure{code, text ? text : ""};
  std::free(text);
  return failure;
}

void BrowserSerialPort::StartWrite(const char* data, std::size_t size) {
  ta_serial_start_write(data, static_cast<int>(size));
}

bool BrowserSerialPort::WriteInFlight() {
  return ta_serial_write_in_flight() != 0;
}

std::size_t BrowserSerialPort::InputWaiting() {
  return static_cast<std::size_t>(ta_serial_input_waiting());
}

std::size_t BrowserSerialPort::TakeInput(char* buffer, std::size_t size) {
  return static_cast<std::size_t>(ta_serial_take_input(buffer, static_cast<int>(size)));
}

}  // namespace ta
