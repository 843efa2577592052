/*
 * Keeps which Windows family is emulated in the machine file system/platform under MachineRoot:
 * EmulatedPlatform reads it and falls back to WindowsNT when it can't be read, and
 * SetEmulatedPlatform writes the name with a newline.
 */
#include "platform/win/System.h"

#include "platform/win/FileOps.h"
#include "platform/win/MachineRoot.h"

#include <fcntl.h>

#include <filesystem>
#include <string>

namespace win {
namespace {

constexpr char kWindows9x[] = "Windows9x";

std::filesystem::path PlatformFile() { return MachineRoot() / "system" / "platform"; }

}  // namespace

Platform EmulatedPlatform() {
    std::string text;
    if (!ReadMachineFile(PlatformFile(), text)) return Platform::WindowsNT;
    // A prefix test: "Windows9x\n" as written gives Windows9x, and any other text gives WindowsNT.
    return text.rfind(kWindows9x, 0) == 0 ? Platform::Windows9x : Platform::WindowsNT;
}

long SetEmulatedPlatform(Platform platform) {
    const std::string name = platform == Platform::Windows9x ? kWindows9x : "WindowsNT";
    return WriteMachineFile(PlatformFile(), name + "\n", O_TRUNC);
}

const char* GetWindowsDirectory() { return "C:\\WINDOWS"; }

}  // namespace win
