/*
 * Holds an opened device and its library; the destructor closes the device through that library's
 * alcCloseDevice.
 */
#include "audio/openal/al_device.hpp"

#include <utility>

namespace pawforge::openal {

AlDevice::AlDevice(std::shared_ptr<const AlLibrary> library, ALCdevice* device, std::optional<std::string> name)
    : library_(std::move(library)), device_(device), name_(std::move(name)) {}

AlDevice::~AlDevice() { library_->api().alcCloseDevice(device_); }

}  // namespace pawforge::openal
