// The disc formats by themselves, for what a client cannot bring about: hostile images, other writers' images, and
// sizes that no test could afford to burn.
#include "formats/iso9660_records.h"
#include "formats/session_writer.h"
#include "formats/udf_records.h"
#include "formats/volume_reader.h"
#include "support/sdk_test.h"

#include <map>

using namespace formats;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::UnorderedElementsAre;

namespace
{
constexpr uint32_t kUdf201 = FISYS_UDF_201;

Node File(std::wstring name, uint64_t size = 0)
{
    Node file;
    file.name = std::move(name);
    file.size = size;
    return file;
}

Node Folder(std::wstring name, std::vector<Node> children)
{
    Node folder = File(std::move(name));
    folder.folder = true;
    folder.children = std::move(children);
    return folder;
}

Volume VolumeOf(uint32_t fileSystems, std::vector<Node> children)
{
    return {fileSystems, L"Title", 0, Folder(L"", std::move(children)), {}};
}

std::vector<std::wstring> Names(const Node& folder)
{
    std::vector<std::wstring> names;
    for (const Node& child : folder.children)
        names.push_back(child.name);
    return names;
}

/// An image in memory. A new file holds Noise with its size as the seed; a huge one is left out and reads as zeros.
struct Image : SessionSink, DiscSource
{
    explicit Image(const Volume& volume) { Add(volume); }
    explicit Image(const std::wstring& path) { Put(ReadBytes(path)); }

    void Add(const Volume& volume)
    {
        const CSessionWriter writer(volume, size / kBlockSize);
        const uint64_t end = size + OffsetOf(writer.Blocks());
        writer.Write(*this);
        EXPECT_EQ(size, end);
        std::ranges::copy(writer.DiscHead(), runs[0].begin());
    }

    void Put(std::string_view bytes)
    {
        runs.rbegin()->second += bytes;
        size += bytes.size();
    }

    void Write(ByteView bytes) override { Put({reinterpret_cast<const char*>(bytes.data()), bytes.size()}); }

    void WriteFile(const Node& file) override
    {
        if (!file.extents.empty())
            Put(Content(file));
        else if (file.size < INT32_MAX)
            Put(Noise(file.size, file.size));
        else
            runs[size += file.size];
    }

    uint64_t Size() const override { return size; }

    void Read(uint64_t offset, std::span<uint8_t> buffer) const override
    {
        ASSERT_LE(offset + buffer.size(), size);
        const auto& [start, run] = *std::prev(runs.upper_bound(offset));
        run.copy(reinterpret_cast<char*>(buffer.data()), buffer.size(), offset - start);
    }

    std::string Content(const Node& file) const
    {
        std::string content;
        ReadContent(*this, file, [&](ByteView piece) { content.append(piece.begin(), piece.end()); });
        return content;
    }

    Volume Newest() const { return ReadVolume(*this).value(); }

    /// The record that ends where a text starts.
    template <class Record>
    Record& Before(std::string_view text)
    {
        return *reinterpret_cast<Record*>(&runs[0].at(runs[0].rfind(text) - sizeof(Record)));
    }

    std::map<uint64_t, std::string> runs{{0, ""}};
    uint64_t size = 0;
};

template <class Work>
HRESULT Outcome(Work work)
{
    return Guarded([&] { return work(), S_OK; });
}

using Formats = SdkTest;

TEST_F(Formats, NamesThatMustChangeStayDifferentAndKeepTheirExtensions)
{
    const std::wstring stem(98, L'n');
    const std::vector<Node> files = {File(L"a;b.txt"),       File(L"a_b.txt"), File(stem + L"😀1.txt"),
                                     File(stem + L"😀2.txt"), File(L"read"),    Folder(L"READ", {})};
    const auto namesIn = [&](uint32_t fileSystems) { return Names(Image(VolumeOf(fileSystems, files)).Newest().root); };

    EXPECT_THAT(namesIn(kIso9660), ElementsAre(L"A_B.TXT", L"A_B_1.TXT", std::wstring(26, L'N') + L".TXT",
                                               std::wstring(24, L'N') + L"_2.TXT", L"READ", L"READ_3"));
    EXPECT_THAT(namesIn(kJoliet), UnorderedElementsAre(L"a_b_1.txt", L"a_b.txt", stem + L".txt",
                                                       stem.substr(1) + L"_2.txt", L"read", L"READ"));
    EXPECT_EQ(namesIn(kUdf), Names(Folder(L"", files)));
}

TEST_F(Formats, AFolderHoldsAHundredThousandNamesThatAllShortenAlike)
{
    std::vector<Node> files;
    for (int number = 0; number < 100'000; ++number)
        files.push_back(File(std::wstring(30, L'x') + std::to_wstring(number)));
    WriteBytes(L"many.iso", Image(VolumeOf(kIso9660, std::move(files))).runs[0]);

    EXPECT_EQ(Host("isoinfo -f -i many.iso | sort -u | wc -l"), "100000\n");
}

TEST_F(Formats, HugeFilesAreWholeOrRefused)
{
    constexpr uint64_t kHuge = (9ULL << 30) + 5;
    for (const uint32_t fileSystems : {kJoliet, kUdf201})
    {
        const Image image(VolumeOf(fileSystems, {File(L"huge", kHuge), File(L"next", 7)}));
        const Node root = image.Newest().root;
        ASSERT_THAT(Names(root), ElementsAre(L"huge", L"next"));
        EXPECT_EQ(root.children[0].size, kHuge);
        EXPECT_EQ(root.children[0].extents.size(), 1u);
        EXPECT_EQ(image.Content(root.children[1]), Noise(7, 7));
    }
    for (const Volume& volume :
         {VolumeOf(kUdf, {File(L"a", 300ULL << 30)}), VolumeOf(kJoliet, {File(L"a", 1ULL << 43)}),
          VolumeOf(kJoliet, {File(L"a", UINT64_MAX)})})
        EXPECT_EQ(Outcome([&] { CSessionWriter{volume}; }), HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE));
}

TEST_F(Formats, SessionsMayChangeTheFileSystemOfAnotherWritersImage)
{
    WriteBytes(L"tree\\sub\\Größe.bin", Noise(5000));
    Host("touch -d @1000000000 tree/sub/*");
    for (const char* writer : {"genisoimage -input-charset utf-8 -udf", "xorriso -as mkisofs -J -r -no-pad"})
    {
        SCOPED_TRACE(writer);
        Host(Format("rm -f old.iso; LC_ALL=C.UTF-8 TZ=Asia/Tokyo %s -quiet -o old.iso tree", writer));
        Image image(L"old.iso");
        for (const uint32_t fileSystems : {kUdf201, kJoliet, kUdf | kJoliet})
        {
            Volume volume = image.Newest();
            EXPECT_EQ(volume.root.children.at(0).children.at(0).modified, 1'000'000'000);
            volume.fileSystems = fileSystems;
            volume.root.children.push_back(File(Format(L"t%x", fileSystems), 10));
            image.Add(volume);
            EXPECT_EQ(image.Newest().fileSystems, fileSystems);

            WriteBytes(L"new.iso", image.runs[0]);
            Host(Format("rm -rf out; LC_ALL=C.UTF-8 7zz x -oout new.iso && diff -r tree/sub out/sub && test -s out/t%x",
                        fileSystems));
        }
        EXPECT_THAT(Host("udfinfo new.iso"), Not(HasSubstr("Warning")));
    }
}

TEST_F(Formats, ABootImageOutlivesItsSession)
{
    for (const uint64_t size : {1440 * 1024, 6 * 2048})
    {
        Volume first = VolumeOf(kJoliet, {File(L"file", 1)});
        first.bootImage = File(L"", size);
        Image image(first);
        image.Add(image.Newest());
        EXPECT_EQ(image.Content(image.Newest().bootImage.value()), Noise(size, size));
    }
}

TEST_F(Formats, DamagedImagesAreRefused)
{
    using iso9660::DirectoryRecord;
    const auto udfIdentifier = [](Image & image) -> auto& { return image.Before<udf::FileIdentifier>("\bINNER"); };
    const struct
    {
        const char* damage;
        uint32_t fileSystems;
        std::function<void(Image&)> apply;
    } cases[] = {
        {"cut short", kIso9660, [](Image& image) { image.size -= kBlockSize; }},
        {"cut short, UDF", kUdf, [](Image& image) { image.size /= 2; }},
        {"file beyond the end", kIso9660, [](Image& image) { image.Before<DirectoryRecord>("FILE").size = ~0u; }},
        {"name beyond its record", kIso9660,
         [](Image& image) { image.Before<DirectoryRecord>("FILE").nameLength = 99; }},
        {"last section missing", kIso9660,
         [](Image& image) { image.Before<DirectoryRecord>("INNER").flags |= iso9660::kContinued; }},
        {"blank directory", kIso9660, [](Image& image) { image.Before<DirectoryRecord>("INNER").block = 1; }},
        {"folder in itself", kIso9660,
         [](Image& image) {
             image.Before<DirectoryRecord>("INNER").block = image.Before<DirectoryRecord>("OUTER").block;
         }},
        {"wrong CRC", kUdf, [&](Image& image) { udfIdentifier(image).characteristics |= udf::kDeleted; }},
        {"folder in itself, UDF", kUdf,
         [&](Image& image) {
             udf::FileIdentifier& inner = udfIdentifier(image);
             inner.entry = image.Before<udf::FileIdentifier>("\bOUTER").entry;
             udf::Seal({reinterpret_cast<uint8_t*>(&inner), sizeof(inner)}, udf::kFileIdentifier, 2, inner.tag.block);
         }},
    };
    for (const auto& [damage, fileSystems, apply] : cases)
    {
        Image image(VolumeOf(fileSystems, {Folder(L"OUTER", {File(L"FILE", 9), Folder(L"INNER", {})})}));
        apply(image);
        EXPECT_EQ(Outcome([&] { ReadVolume(image); }), HRESULT_FROM_WIN32(ERROR_DISK_CORRUPT)) << damage;
    }
}

TEST_F(Formats, NoNameOnADiscLeadsOutOfItsFolder)
{
    Image image(VolumeOf(kIso9660, {Folder(L"QA", {}), Folder(L"QBBB", {}), Folder(L"QCCC", {})}));
    std::string& bytes = image.runs[0];
    for (const auto& [name, hostile] : {std::pair{"QA", ".."}, {"QBBB", "..\\X"}, {"QCCC", "../X"}})
        bytes.replace(bytes.rfind(name), strlen(name), hostile);

    EXPECT_THAT(Names(image.Newest().root), ElementsAre(L"_", L".._X", L".._X_1"));
}
} // namespace
