// Finding the adapter on a port: speed probe, identification, separator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ta {

// The character the adapter puts between an ISDN number and its subaddress.
// "/" until a handshake learns the adapter's own.
extern char g_subaddressSeparator;

inline constexpr std::int32_t kLineSpeeds[] = {230400, 115200, 57600, 38400, 19200, 9600};
inline constexpr char kIdentificationText[] = "KORVIAX-7 ZEL Corporation";

// Results of ConnectDevice.
inline constexpr int kConnected = 0;
inline constexpr int kPortUnavailable = 1;  // the port could not be opened
// Opened, but nothing identified itself (or the link was abandoned meanwhile); closed again.
inline constexpr int kNoAdapter = 2;

int ConnectDevice(const std::string& portName);
// Sets the speed and identifies the adapter there. `identificationReply`, when
// given, receives what came back to the identification command, so that a
// caller can tell silence from noise or a refusal.
bool TryLineSpeed(std::int32_t speed, std::string* identificationReply = nullptr);

// The separator shown by item (1) of the "AT/S" listing, or nothing when the
// listing does not hold that item in the expected shape.
std::optional<char> SeparatorFromListing(const std::string& reply);

}  // namespace ta
