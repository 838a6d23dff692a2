// The scratch file under Windows: in the user's temporary folder, readable after writing, and
// gone once closed.
#include "scratch_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int ScratchFilesInTempFolder() {
    wchar_t folder[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH + 1, folder);
    WIN32_FIND_DATAW found = {};
    HANDLE search = ::FindFirstFileW((std::wstring(folder) + L"kov*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int count = 1;
    while (::FindNextFileW(search, &found))
        ++count;
    ::FindClose(search);
    return count;
}

} // namespace

TEST(ScratchFile, HoldsWhatIsWrittenAndIsDeletedWhenClosed) {
    const int before = ScratchFilesInTempFolder();
    ScratchFile file = OpenScratchFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(ScratchFilesInTempFolder(), before + 1);

    std::vector<unsigned char> written(200000);
    for (size_t i = 0; i < written.size(); ++i)
        written[i] = static_cast<unsigned char>(i * 7);
    ASSERT_EQ(std::fwrite(written.data(), 1, written.size(), file.get()), written.size());
    ASSERT_EQ(std::fseek(file.get(), 0, SEEK_SET), 0);
    std::vector<unsigned char> read(written.size());
    ASSERT_EQ(std::fread(read.data(), 1, read.size(), file.get()), read.size());
    EXPECT_EQ(read, written);

    file.reset();
    EXPECT_EQ(ScratchFilesInTempFolder(), before);
}
