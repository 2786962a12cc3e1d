// Windows only: the name under which a configured path is opened. Paths of
// 260 UTF-16 units or more take the extended-length form, which the system
// doesn't resolve, so it is made from the full path here.

#include <gtest/gtest.h>

#include <string>

#include "system/file_access.h"

namespace {

// A folder name that takes the path from `length` units to `target`.
std::wstring Padding(std::size_t length, std::size_t target) { return std::wstring(target - length, L'д'); }

const std::wstring kFile = L"\\песня.flac";

TEST(PathToOpen, ShortPathsOpenAsTheyAre) {
    for (const std::wstring& path : {std::wstring(L"C:/Музыка/../песня.flac"), std::wstring(L"\\\\server\\share\\a.flac"),
                                    L"C:\\" + Padding(3 + kFile.size(), 259) + kFile}) {
        ASSERT_LT(path.size(), 260u);
        EXPECT_EQ(PathToOpen(path.c_str()), path);
    }
}

TEST(PathToOpen, DrivePathAtTheLimitTakesTheFullExtendedForm) {
    // Slashes become backslashes; "." and ".." are resolved.
    const std::wstring folder = Padding(std::wstring(L"C:/Музыка/./x/../").size() + kFile.size(), 260);
    const std::wstring path = L"C:/Музыка/./x/../" + folder + L"/песня.flac";
    ASSERT_EQ(path.size(), 260u);
    EXPECT_EQ(PathToOpen(path.c_str()), L"\\\\?\\C:\\Музыка\\" + folder + kFile);
}

TEST(PathToOpen, LongUncPathTakesTheUncExtendedForm) {
    const std::wstring folder = Padding(0, 400);
    const std::wstring path = L"\\\\server\\share\\" + folder + L"\\..\\" + folder + kFile;
    EXPECT_EQ(PathToOpen(path.c_str()), L"\\\\?\\UNC\\server\\share\\" + folder + kFile);
}

TEST(PathToOpen, PathsAlreadyInDeviceFormsOpenAsTheyAre) {
    const std::wstring folder = Padding(0, 400);
    for (const std::wstring& path : {L"\\\\?\\C:\\" + folder + kFile, L"\\\\?\\UNC\\server\\share\\" + folder + kFile,
                                    L"\\\\.\\C:\\" + folder + kFile}) {
        EXPECT_EQ(PathToOpen(path.c_str()), path);
    }
}

TEST(PathToOpen, DeviceFormsWrittenWithSlashesAreNotPrefixedAgain) {
    // Windows reads //?/ and //./ as the device forms; the full path comes
    // back as \\?\... or \\.\..., not as a network share.
    const std::wstring folder = Padding(0, 400);
    const struct {
        std::wstring path;
        std::wstring opened;
    } cases[] = {
        {L"//?/C:/" + folder + L"/песня.flac", L"\\\\?\\C:\\" + folder + kFile},
        {L"//./C:/" + folder + L"/песня.flac", L"\\\\.\\C:\\" + folder + kFile},
    };
    for (const auto& c : cases) EXPECT_EQ(PathToOpen(c.path.c_str()), c.opened);
}

}  // namespace
