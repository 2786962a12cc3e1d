// Which Windows paths name a device rather than a file: the program doesn't
// open those at all.

#include <gtest/gtest.h>

#include <string>

#include "system/device_path.h"

namespace {

// One path with the answer NamesADevice is expected to give for it; the name labels the case in
// output.
struct DeviceCase {
    // Becomes the test's parameter name through the generator at the end of the instantiation, so
    // it must be unique and hold only letters, digits and underscores.
    const char* name;
    const wchar_t* path;
    bool device;
};

// Lets gtest print a failing case by its name rather than as the raw bytes of the struct.
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

class DevicePaths : public testing::TestWithParam<DeviceCase> {};

// Only the yes-or-no answer is checked; which part of the path made it a device is not.
TEST_P(DevicePaths, OnlyDevicesAreRefusedByName) {
    EXPECT_EQ(NamesADevice(GetParam().path), GetParam().device);
}

// True cases are devices and false ones are files. A reserved name counts with trailing spaces or
// dots ("NUL  ", "nul...", "COM1.") but not with an extension after an inner dot ("nul.flac",
// "nul..flac"). Port numbers count from 1 to 9 or superscript 1 to 3, so COM0, COM10 and COM with
// superscript four are not ports. A bare volume or drive ("\\.\C:") is a device, while its root
// folder with a trailing backslash is not. A reserved name counts only as the last part of the
// path, never as a folder ("C:\nul\song.flac").
INSTANTIATE_TEST_SUITE_P(
    Paths, DevicePaths,
    testing::Values(DeviceCase{"NulDevice", L"\\\\.\\NUL", true},
                    DeviceCase{"NamedPipe", L"\\\\.\\pipe\\flacreport", true},
                    DeviceCase{"NamedPipeWithSlashes", L"//./pipe/flacreport", true},
                    DeviceCase{"SerialPort", L"\\\\.\\COM3", true},
                    DeviceCase{"GlobalRoot", L"\\\\?\\GLOBALROOT\\Device\\Null", true},
                    DeviceCase{"PhysicalDrive", L"\\\\.\\PhysicalDrive0", true},
                    DeviceCase{"ReservedNameInAFolder", L"C:\\Music\\nul", true},
                    DeviceCase{"ReservedNameWithColon", L"C:\\Music\\COM1:", true},
                    DeviceCase{"ReservedNameAfterADriveAlone", L"C:con", true},
                    DeviceCase{"LinePrinter", L"D:\\lpt9", true},
                    DeviceCase{"ConsoleOutput", L"C:\\x\\CONOUT$", true},
                    DeviceCase{"Aux", L"C:\\Music\\aux", true},
                    DeviceCase{"NulWithTrailingSpaces", L"C:\\Music\\NUL  ", true},
                    // Windows trims trailing dots and spaces before it
                    // matches, and counts superscript digits 1 to 3.
                    DeviceCase{"ComWithTrailingDot", L"C:\\Music\\COM1.", true},
                    DeviceCase{"NulWithTrailingDots", L"C:\\Music\\nul...", true},
                    DeviceCase{"ConWithDotsAndSpaces", L"C:\\Music\\con. .", true},
                    DeviceCase{"ComSuperscriptOne", L"C:\\Music\\COM\u00B9", true},
                    DeviceCase{"ComSuperscriptTwo", L"C:\\Music\\com\u00B2", true},
                    DeviceCase{"LptSuperscriptThree", L"C:\\Music\\LPT\u00B3.", true},
                    DeviceCase{"RawVolumeByDrive", L"\\\\.\\C:", true},
                    DeviceCase{"RawVolumeExtended", L"\\\\?\\c:", true},
                    DeviceCase{"RawVolumeByGuid", L"\\\\?\\Volume{0b1c2d3e-0000-0000-0000-100000000000}", true},
                    DeviceCase{"UncWithNothingBehind", L"\\\\?\\UNC", true},
                    DeviceCase{"DriveRootFolder", L"\\\\.\\C:\\", false},
                    DeviceCase{"VolumeRootFolder", L"\\\\?\\Volume{0b1c2d3e-0000-0000-0000-100000000000}\\", false},
                    DeviceCase{"DrivePath", L"C:\\Music\\песня.flac", false},
                    DeviceCase{"DeviceFormOfADrive", L"\\\\.\\C:\\Music\\song.flac", false},
                    DeviceCase{"ExtendedDrive", L"\\\\?\\C:\\Music\\song.flac", false},
                    DeviceCase{"ExtendedUnc", L"\\\\?\\UNC\\server\\share\\song.flac", false},
                    DeviceCase{"Volume", L"\\\\?\\Volume{0b1c2d3e-0000-0000-0000-100000000000}\\a.flac", false},
                    DeviceCase{"NetworkShare", L"\\\\server\\share\\song.flac", false},
                    DeviceCase{"ReservedNameWithExtension", L"C:\\Music\\nul.flac", false},
                    DeviceCase{"NameThatStartsLikeADevice", L"C:\\Music\\CONCERT", false},
                    DeviceCase{"Com10IsAFile", L"C:\\Music\\COM10.flac", false},
                    DeviceCase{"Com10IsNoPort", L"C:\\Music\\COM10", false},
                    DeviceCase{"ComWithWordsIsAFile", L"C:\\Music\\Com1 Live.flac", false},
                    DeviceCase{"SuperscriptThenMoreIsAFile", L"C:\\Music\\COM\u00B9x.flac", false},
                    DeviceCase{"SuperscriptFourIsNoPort", L"C:\\Music\\COM\u2074", false},
                    DeviceCase{"DotsInsideAName", L"C:\\Music\\nul..flac", false},
                    DeviceCase{"Com0IsNoPort", L"C:\\Music\\COM0", false},
                    DeviceCase{"ReservedNameAsAFolder", L"C:\\nul\\song.flac", false}),
    [](const testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.name); });

}  // namespace
