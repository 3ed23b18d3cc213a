/*
 * Works out the LAN ports and addresses from the application's settings at each call, and shortens
 * peers' text for the log.
 */
#include "game/net/lan.h"

#include "engine/base/application.h"

namespace Varn::Net {

namespace {

// An explicit setting wins even in a headless run. Without one, a headless run keeps to the
// loopback address, so it neither announces to nor listens for other machines.
IpAddress AddressOr(const std::optional<std::string>& setting, IpAddress usual) {
    if (setting) return IpAddress::Parse(*setting);
    return Application::Settings().headless ? IpAddress::Loopback() : usual;
}

} // namespace

std::uint16_t Lan::RoomPort() {
    return Application::Settings().lan.roomPort.value_or(ServiceConst::TCPPort);
}

std::uint16_t Lan::BeaconPort() {
    return Application::Settings().lan.beaconPort.value_or(ServiceConst::BeaconPort);
}

IpAddress Lan::BeaconAddress() {
    return AddressOr(Application::Settings().lan.beaconAddress, IpAddress::Broadcast());
}

IpAddress Lan::ListenAddress() {
    return AddressOr(Application::Settings().lan.listenAddress, IpAddress::Any());
}

std::string LogExcerpt(std::string_view text) {
    return EscapeControls(text, ServiceConst::MaxLoggedText);
}

} // namespace Varn::Net
