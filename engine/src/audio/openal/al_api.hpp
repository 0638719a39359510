/*
 * Gathers the OpenAL core entry points into one table of function pointers that is filled at run
 * time. The X-macro list names each function once, and each user expands it for its own purpose.
 * AlApi declares one pointer per name, and the library loader expands the same list to look each
 * name up, so adding a name to the list adds both the field and its lookup.
 */
#pragma once

// The OpenAL 1.1 core entry points, resolved by name from the library that
// was opened at run time. The prototypes of the OpenAL headers give the
// pointer types; nothing here links against OpenAL.

#include <AL/al.h>
#include <AL/alc.h>

// The 20 context functions and the 73 AL functions, in the headers' order.
#define PAWFORGE_OPENAL_CORE_FUNCTIONS(X)                                                                  \
  X(alcCreateContext) X(alcMakeContextCurrent) X(alcProcessContext) X(alcSuspendContext)                  \
  X(alcDestroyContext) X(alcGetCurrentContext) X(alcGetContextsDevice) X(alcOpenDevice) X(alcCloseDevice) \
  X(alcGetError) X(alcIsExtensionPresent) X(alcGetProcAddress) X(alcGetEnumValue) X(alcGetString)         \
  X(alcGetIntegerv) X(alcCaptureOpenDevice) X(alcCaptureCloseDevice) X(alcCaptureStart)                   \
  X(alcCaptureStop) X(alcCaptureSamples)                                                                   \
  X(alDopplerFactor) X(alDopplerVelocity) X(alSpeedOfSound) X(alDistanceModel) X(alEnable) X(alDisable)   \
  X(alIsEnabled) X(alGetString) X(alGetBooleanv) X(alGetIntegerv) X(alGetFloatv) X(alGetDoublev)          \
  X(alGetBoolean) X(alGetInteger) X(alGetFloat) X(alGetDouble) X(alGetError) X(alIsExtensionPresent)      \
  X(alGetProcAddress) X(alGetEnumValue) X(alListenerf) X(alListener3f) X(alListenerfv) X(alListeneri)     \
  X(alListener3i) X(alListeneriv) X(alGetListenerf) X(alGetListener3f) X(alGetListenerfv)                 \
  X(alGetListeneri) X(alGetListener3i) X(alGetListeneriv) X(alGenSources) X(alDeleteSources)              \
  X(alIsSource) X(alSourcef) X(alSource3f) X(alSourcefv) X(alSourcei) X(alSource3i) X(alSourceiv)         \
  X(alGetSourcef) X(alGetSource3f) X(alGetSourcefv) X(alGetSourcei) X(alGetSource3i) X(alGetSourceiv)     \
  X(alSourcePlayv) X(alSourceStopv) X(alSourceRewindv) X(alSourcePausev) X(alSourcePlay) X(alSourceStop)  \
  X(alSourceRewind) X(alSourcePause) X(alSourceQueueBuffers) X(alSourceUnqueueBuffers) X(alGenBuffers)    \
  X(alDeleteBuffers) X(alIsBuffer) X(alBufferData) X(alBufferf) X(alBuffer3f) X(alBufferfv) X(alBufferi)  \
  X(alBuffer3i) X(alBufferiv) X(alGetBufferf) X(alGetBuffer3f) X(alGetBufferfv) X(alGetBufferi)           \
  X(alGetBuffer3i) X(alGetBufferiv)

namespace pawforge::openal {

struct AlApi {
// Each pointer takes its type from the header's own prototype through decltype of the function's
// address, so it cannot drift from the header, and it stays null until resolved.
#define PAWFORGE_OPENAL_DECLARE_POINTER(name) decltype(&::name) name = nullptr;
  // Expands to one field per listed name, in list order.
  PAWFORGE_OPENAL_CORE_FUNCTIONS(PAWFORGE_OPENAL_DECLARE_POINTER)
#undef PAWFORGE_OPENAL_DECLARE_POINTER
};

}  // namespace pawforge::openal
