// A folder of XML and zips as the conferência reads it: everything in path order,
// each hostile file an error of its own, never a crash, nothing written.

#include <atomic>
#include <fstream>
#include <map>
#include <stdexcept>

#include <gtest/gtest.h>
#include <zip.h>

#include "SharedData.h"
#include "TempDir.h"
#include "core/Exceptions.h"
#include "fiscal/nfe/XmlFolder.h"

using namespace vazod::fiscal::nfe;
namespace fs = std::filesystem;

namespace {

const char *kSmall =
    R"(<procInutNFe versao="4.00"><retInutNFe versao="4.00"><infInut><tpAmb>1</tpAmb>
<cStat>102</cStat><CNPJ>34128745000152</CNPJ><mod>55</mod><serie>1</serie><nNFIni>5</nNFIni>
<nNFFin>6</nNFFin><dhRecbto>2018-09-01T08:00:00-03:00</dhRecbto></infInut></retInutNFe></procInutNFe>)";

void Write(const fs::path &file, const std::string &bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

void Zip(const fs::path &file, const std::vector<std::pair<std::string, std::string>> &entries) {
    int error = 0;
    zip_t *z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto &[name, bytes] : entries) {
        zip_source_t *src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

std::map<std::string, std::string> ReadAll(const fs::path &dir,
                                           std::uint64_t maxEntry = 256 << 20) {
    std::map<std::string, std::string> out; // origin -> error ("" when read)
    XmlFolderOptions o;
    o.maxEntryBytes = maxEntry;
    // Each read is named again by its unit and entry as it was named when read (the
    // conferência keeps only those numbers until a finding needs the words).
    const XmlFolderList list = ListXmlFolder(dir);
    const XmlOrigins origins(list);
    ReadXmlFolder(
        list,
        [&](XmlRead &&r) {
            out[r.origin] = r.content ? "" : r.error;
            EXPECT_EQ(origins.Of(r.unit, r.entry), r.origin);
        },
        o);
    return out;
}

} // namespace

TEST(XmlFolder, HostileFilesAreErrorsOfTheirOwnAndTheRestIsRead) {
    vazod::test::TempDir tmp;
    const fs::path dir = tmp.path() / "xml";
    Write(dir / "a.xml", kSmall);
    Write(dir / "sub" / "b.XML", kSmall);
    Write(dir / "binario.xml", std::string("\x7f"
                                           "ELF\x02\x01\x01\0\0\0",
                                           10));
    Write(dir / "leia-me.txt", "not read");
    // A sparse 2 GB file named .xml: refused at its first bytes, never loaded.
    Write(dir / "grande.xml", "");
    fs::resize_file(dir / "grande.xml", 2ull << 30);
    const std::string comment = "<a><!--" + std::string(3 << 20, ' ') + "--></a>";
    std::string bomb = comment;
    Zip(dir / "notas.zip", {{"ok.xml", kSmall},
                            {"../../fora.xml", kSmall},
                            {"/etc/absoluto.xml", kSmall},
                            {"bomba.xml", bomb},
                            {"foto.jpg", "jpg"}});
    Write(dir / "quebrado.zip", "PK\x03\x04 not a zip");

    const auto read = ReadAll(dir, 1 << 20);
    EXPECT_EQ(read.at("a.xml"), "");
    EXPECT_EQ(read.at("sub/b.XML"), "");
    EXPECT_EQ(read.at("notas.zip:ok.xml"), "");
    EXPECT_NE(read.at("binario.xml").find("XML malformado"), std::string::npos);
    EXPECT_NE(read.at("grande.xml").find("XML malformado"), std::string::npos);
    EXPECT_NE(read.at("notas.zip:../../fora.xml").find("caminho inválido"), std::string::npos);
    EXPECT_NE(read.at("notas.zip:/etc/absoluto.xml").find("caminho inválido"), std::string::npos);
    EXPECT_NE(read.at("notas.zip:bomba.xml").find("suspeito"), std::string::npos);
    EXPECT_NE(read.at("quebrado.zip").find("ilegível"), std::string::npos);
    EXPECT_EQ(read.count("notas.zip:foto.jpg"), 0u);
    EXPECT_EQ(read.count("leia-me.txt"), 0u);
    // Nothing was written anywhere an entry's name points.
    EXPECT_FALSE(fs::exists(tmp.path() / "fora.xml"));
    EXPECT_FALSE(fs::exists(dir.parent_path().parent_path() / "fora.xml"));
}

TEST(XmlFolder, ReadsEverySharedSampleWithoutACrash) {
    const auto shared = vazod::test::SharedDataDir("nfe");
    if (!shared) GTEST_SKIP() << vazod::test::kNoSharedData;
    const fs::path samples = *shared;
    std::size_t read = 0, invoices = 0, errors = 0;
    XmlFolderOptions o;
    o.threads = 2;
    ReadXmlFolder(
        samples,
        [&](XmlRead &&r) {
            ++read;
            if (r.content)
                invoices += r.content->invoices.size();
            else
                ++errors;
        },
        o);
    EXPECT_EQ(read, 130u);
    EXPECT_EQ(errors, 0u);
    EXPECT_GT(invoices, 100u);
}

TEST(XmlFolder, AMissingFolderIsRefused) {
    EXPECT_THROW(ReadAll("/nonexistent/folder/of/xml"), vazod::core::Exception);
}

// Many files and a zip of many entries on three threads: every read once, in path
// order (a zip's entries in its order, streamed through a few at a time), the
// progress counted file by file; a cancel or a consumer's failure stops the readers.
TEST(XmlFolder, ReadsInOrderOnThreadsAndStops) {
    vazod::test::TempDir dir;
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < 500; ++i)
        entries.push_back({"e" + std::to_string(1000 + i) + ".xml", kSmall});
    Zip(dir.path() / "b.zip", entries);
    for (int i = 0; i < 150; ++i) {
        Write(dir.path() / ("a" + std::to_string(1000 + i) + ".xml"), kSmall);
        Write(dir.path() / ("c" + std::to_string(1000 + i) + ".xml"), kSmall);
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 150; ++i)
        expected.push_back("a" + std::to_string(1000 + i) + ".xml");
    for (const auto &e : entries)
        expected.push_back("b.zip:" + e.first);
    for (int i = 0; i < 150; ++i)
        expected.push_back("c" + std::to_string(1000 + i) + ".xml");

    std::vector<std::string> origins;
    std::vector<std::size_t> progress;
    XmlFolderOptions o;
    o.threads = 3;
    o.progress = [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 301u);
        progress.push_back(done);
    };
    ReadXmlFolder(
        dir.path(),
        [&](XmlRead &&r) {
            EXPECT_TRUE(r.content) << r.origin << ": " << r.error;
            origins.push_back(r.origin);
        },
        o);
    EXPECT_EQ(origins, expected);
    ASSERT_EQ(progress.size(), 301u);
    for (std::size_t i = 0; i < progress.size(); ++i)
        EXPECT_EQ(progress[i], i + 1);

    std::atomic<bool> cancel = false;
    o.progress = {};
    o.cancel = &cancel;
    std::size_t seen = 0;
    EXPECT_THROW(ReadXmlFolder(
                     dir.path(),
                     [&](XmlRead &&) {
                         if (++seen == 200) cancel = true;
                     },
                     o),
                 vazod::core::EAbort);
    EXPECT_EQ(seen, 200u);
    o.cancel = nullptr;
    EXPECT_THROW(ReadXmlFolder(
                     dir.path(), [](XmlRead &&) { throw std::runtime_error("consumer"); }, o),
                 std::runtime_error);
}
