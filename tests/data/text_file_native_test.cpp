// The size limit of whole-file reads, with a sparse file that claims 2 GiB
// without taking the disk space (native file systems only).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "data/projects_table.h"
#include "data/text_file.h"
#include "support/test_files.h"
#include "text/wide_text.h"

// Lengths are 32-bit, so a file of 2 GiB is refused rather than read into a
// length that wraps; projects.csv of that size is there, so it is never
// saved over.
TEST(TextFileLimit, AFileOf2GiBIsRefusedAndNeverSavedOver) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    ASSERT_TRUE(write_file_bytes(folder.file("projects.csv"), "id,name,deleted\n"));
    std::error_code error;
    std::filesystem::resize_file(folder.file("projects.csv"), uintmax_t{1} << 31, error);
    if (error) GTEST_SKIP() << "no sparse file of 2 GiB here: " << error.message();

    FileText text;
    EXPECT_FALSE(read_whole_file(folder.path16().append(u"\\projects.csv").c_str(), &text));
    EXPECT_EQ(text.bytes, nullptr);

    ProjectTable table{};
    text_copy(table.dir, DATA_DIR_CAPACITY, folder.path16().c_str());
    load_projects(&table);
    EXPECT_TRUE(table.load_incomplete);
    EXPECT_FALSE(save_projects(&table));
    EXPECT_EQ(std::filesystem::file_size(folder.file("projects.csv")), uintmax_t{1} << 31);
    free_projects(&table);
}
