#pragma once
// Symbols of libWirelink.so that its users may call; everything else is hidden.
#define WIRELINK_API __attribute__((visibility("default")))
