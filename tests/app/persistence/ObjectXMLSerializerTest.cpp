/*
 * Pins down how the settings and the media-player settings become XML text and how that text is
 * read back. Both types go through one serializer template, under the aliases Settings and Player.
 * Writing tests alter a tree of defaults and compare the text; reading tests start from a document
 * and inspect the tree. Text that XML cannot hold makes writing throw ArgumentException, and a
 * document that is refused makes reading throw InvalidOperationException. The last test swaps a
 * process-wide libxml2 hook and puts the old one back.
 */
#include "app/persistence/ObjectXMLSerializer.h"

#include "Fixtures.h"
#include "platform/Exception.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <libxml/parserInternals.h>
#include <unistd.h>

using namespace Lumaloop;
using namespace Lumaloop::Model;
using Settings = Common::ObjectXMLSerializer<SettingsModel>;
using Player = Common::ObjectXMLSerializer<MediaPlayerSettings>;

namespace {

// Namespace of the nil and type attributes. Reading also accepts a null attribute from two older
// namespaces, which the cases concerned pass to XsiDeclaration themselves.
constexpr const char* Xsi = "http://www.w3.org/2001/XMLSchema-instance";

std::shared_ptr<PlaylistModel> Entry(std::optional<std::string> path, bool isFile)
{
    auto entry = std::make_shared<PlaylistModel>();
    entry->Path = std::move(path);
    entry->IsFile = isFile;
    return entry;
}

// The reference points into the settings tree, so the tree must stay alive while it is used. None
// of the pointers on the way is checked for null.
const PlaylistCollection& PlaylistOf(const SettingsModel& settings)
{
    return *settings.lumaloopSettingsmodel->playlists->Playlist;
}

// A settings document whose "LumaloopSettings" holds `children`.
std::string WithApp(const std::string& children)
{
    return "<Lumaloop><LumaloopSettings>" + children + "</LumaloopSettings></Lumaloop>";
}

// Starts with a blank so that it can follow an element name or another attribute directly.
std::string XsiDeclaration(const std::string& ns = Xsi)
{
    return " xmlns:xsi=\"" + ns + "\"";
}

} // namespace

// Compares whole documents byte for byte, so tabs, line ends and the order of elements are part of
// the format and not a matter of taste.
TEST(ObjectXMLSerializer, DefaultDocumentsMatchTheGoldenBytes)
{
    EXPECT_EQ(Settings::SerializeXml(std::make_shared<SettingsModel>()), Testing::DefaultSettingsDocument());
    EXPECT_EQ(Player::SerializeXml(std::make_shared<MediaPlayerSettings>()), Testing::DefaultMediaPlayerDocument());
}

// Element text and attribute values are escaped differently. In text, a lone LF, a lone CR and a
// CR LF pair each come out as one CR LF, and quotes stay as they are. In attributes, tab, LF and
// CR become character references, because an XML reader turns the plain characters into blanks and
// the value would come back changed.
TEST(ObjectXMLSerializer, WritesEveryNodeInItsForm)
{
    struct Case {
        const char* name;
        // Applied to a tree of defaults, so a case states only what differs from them.
        std::function<void(SettingsModel&)> change;
        // A fragment that must occur somewhere in the output, not the whole document.
        std::string expected;
    } cases[] = {
        { "playlist entries and an absent one",
            [](SettingsModel& s) {
                auto& playlist = *s.lumaloopSettingsmodel->playlists->Playlist;
                playlist.Append(Entry("/videos/a b.mp4", true));
                playlist.Append(Entry("https://example.org/v?a=1&b=2", false));
                // A null entry keeps its place in the list as an element marked nil. The number in
                // its prefix agrees with the element's depth: Lumaloop 1, LumaloopSettings 2,
                // Playlists 3, Playlist 4, PlaylistModel 5, hence p5. A null root gets p1 in the
                // same way.
                playlist.Append(nullptr);
                // Without a path the Path attribute is left out, while IsFile is still written.
                playlist.Append(Entry(std::nullopt, false));
            },
            "\t\t<Playlists>\r\n"
            "\t\t\t<Playlist>\r\n"
            "\t\t\t\t<PlaylistModel Path=\"/videos/a b.mp4\" IsFile=\"true\"></PlaylistModel>\r\n"
            "\t\t\t\t<PlaylistModel Path=\"https://example.org/v?a=1&amp;b=2\" IsFile=\"false\"></PlaylistModel>\r\n"
            "\t\t\t\t<PlaylistModel p5:nil=\"true\" xmlns:p5=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "</PlaylistModel>\r\n"
            "\t\t\t\t<PlaylistModel IsFile=\"false\"></PlaylistModel>\r\n"
            "\t\t\t</Playlist>\r\n"
            "\t\t</Playlists>\r\n" },
        { "an absent collection leaves out Playlist",
            [](SettingsModel& s) { s.lumaloopSettingsmodel->playlists->Playlist = nullptr; },
            "\t\t<Playlists></Playlists>\r\n" },
        { "absent members are left out",
            [](SettingsModel& s) {
                // Absent text and null objects disappear from the output without a nil mark. The
                // logon password is not touched here and holds its default, the empty text, so its
                // element stays and is empty.
                s.Platform = std::nullopt;
                s.lumaloopSettingsmodel->passwordSettingsmodel->Password = std::nullopt;
                s.lumaloopSettingsmodel->mediaSettings = nullptr;
                s.lumaloopSettingsmodel->screensaverModel = nullptr;
                s.lumaloopSettingsmodel->winLogonModel->UserName = std::nullopt;
                s.importExportSettingsModel->ImportFilePath = "/home/op/a.settings";
            },
            "<Lumaloop>\r\n\t<LumaloopSettings>\r\n\t\t<PasswordSettings>\r\n\t\t\t<NumberofTaps>5</NumberofTaps>\r\n"
            "\t\t</PasswordSettings>\r\n\t\t<Playlists>\r\n\t\t\t<Playlist></Playlist>\r\n\t\t</Playlists>\r\n"
            "\t\t<WinLogonSettings>\r\n\t\t\t<LogonPassword></LogonPassword>\r\n\t\t</WinLogonSettings>\r\n"
            "\t</LumaloopSettings>\r\n"
            "\t<ImportExportSettings ImportPath=\"/home/op/a.settings\"></ImportExportSettings>\r\n</Lumaloop>" },
        { "element text escapes markup and writes every line break as CR LF",
            [](SettingsModel& s) { s.lumaloopSettingsmodel->winLogonModel->UserName = "a&b<c>d\"e'f\tg\nh\ri\r\nj"; },
            "<LogonUserName>a&amp;b&lt;c&gt;d\"e'f\tg\r\nh\r\ni\r\nj</LogonUserName>" },
        { "attribute values escape quotes and white space",
            [](SettingsModel& s) { s.Platform = "a\"b&c<d>e'f\tg\nh\ri"; },
            "<Lumaloop Platform=\"a&quot;b&amp;c&lt;d&gt;e'f&#x9;g&#xA;h&#xD;i\">\r\n" },
        { "spaces and text beyond ASCII stay as they are",
            [](SettingsModel& s) {
                // Blanks are written unchanged, although reading turns an element that holds
                // nothing but white space into the empty text.
                s.lumaloopSettingsmodel->winLogonModel->UserName = "   ";
                s.lumaloopSettingsmodel->winLogonModel->Password = "p\xC3\xA4ss \xF0\x9F\x98\x80";
            },
            "\t\t\t<LogonUserName>   </LogonUserName>\r\n\t\t\t<LogonPassword>p\xC3\xA4ss "
            "\xF0\x9F\x98\x80</LogonPassword>" },
        { "integers and booleans",
            [](SettingsModel& s) {
                // The smallest 32-bit integer is spelled as a subtraction because the literal
                // 2147483648 does not fit into an int.
                s.lumaloopSettingsmodel->passwordSettingsmodel->NumberofTaps = -2147483647 - 1;
                s.lumaloopSettingsmodel->screensaverModel->ScreensaverTimeout = 120;
                s.lumaloopSettingsmodel->screensaverModel->EnableScreensaver = true;
            },
            "\t\t\t<Screensaver>true</Screensaver>\r\n\t\t\t<ScreensaverTimeout>120</ScreensaverTimeout>" },
    };
    for (const auto& c : cases) {
        // A new tree for each case keeps the changes of one case out of the next.
        auto settings = std::make_shared<SettingsModel>();
        c.change(*settings);
        std::string text = Settings::SerializeXml(settings);
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.name << "\n" << text;
    }
    EXPECT_NE(Settings::SerializeXml(std::make_shared<SettingsModel>()).find("<NumberofTaps>5</NumberofTaps>"),
        std::string::npos);
    // A null root is no error. It gives a root element marked nil, which reading turns back into a
    // null pointer.
    EXPECT_EQ(Settings::SerializeXml(nullptr),
        "<Lumaloop p1:nil=\"true\" xmlns:p1=\"http://www.w3.org/2001/XMLSchema-instance\"></Lumaloop>");
    EXPECT_EQ(Player::SerializeXml(nullptr),
        "<MediaPlayerSettings p1:nil=\"true\" xmlns:p1=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "</MediaPlayerSettings>");
}

// The text is the shortest one that reads back as the same double: 0.1 needs one digit, while
// 0.30000000000000004 needs all seventeen to stay apart from 0.3. The infinities and NaN use the
// spellings of XML Schema, INF, -INF and NaN, and not those of the C library.
TEST(ObjectXMLSerializer, VolumeIsWrittenInItsShortestFormAndReadsBackExactly)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double volume;
        const char* text;
    } cases[] = {
        { 1.0, "1" },
        { 0.25, "0.25" },
        { 0.1, "0.1" },
        { 0.30000000000000004, "0.30000000000000004" },
        { 1e-7, "1e-07" },
        { inf, "INF" },
        { -inf, "-INF" },
        { -0.0, "-0" },
        { 0.0, "0" },
        { std::nan(""), "NaN" },
    };
    for (const auto& c : cases) {
        auto settings = std::make_shared<MediaPlayerSettings>();
        settings->Volume = c.volume;
        // Differs from the default false, so the check at the end proves that the value was read
        // and not just left in place.
        settings->IsMuted = true;
        std::string text = Player::SerializeXml(settings);
        EXPECT_EQ(text,
            std::string("<MediaPlayerSettings>\r\n\t<Volume>") + c.text
                + "</Volume>\r\n\t<IsMuted>true</IsMuted>\r\n</MediaPlayerSettings>");
        auto back = Player::DeserializeXml(text);
        ASSERT_TRUE(back) << c.text;
        // NaN is unequal even to itself and needs its own test. The other values are compared by
        // their bytes, because == would accept 0 where -0 was written.
        bool same = std::isnan(c.volume) ? std::isnan(back->Volume)
                                         : std::memcmp(&back->Volume, &c.volume, sizeof(double)) == 0;
        EXPECT_TRUE(same) << c.text;
        EXPECT_TRUE(back->IsMuted);
    }
}

// Such text could not be read back from a document, so writing throws instead of dropping or
// replacing the character.
TEST(ObjectXMLSerializer, WritingFailsOnCharactersXmlDoesNotAllow)
{
    const char* texts[] = {
        "a\x01z", // a control character
        "\x1F",
        "a\xED\xA0\x80z", // half of a surrogate pair
        "\xEF\xBF\xBF", // U+FFFF
        "a\xFFz", // not UTF-8
        "\xC3", // cut sequence
        "\xC0\xAF", // overlong
    };
    // Each text is tried as element text and as an attribute value, because the two are escaped by
    // different rules and each must refuse it.
    for (const char* text : texts) {
        auto inElement = std::make_shared<SettingsModel>();
        inElement->lumaloopSettingsmodel->winLogonModel->Password = text;
        EXPECT_THROW(Settings::SerializeXml(inElement), Platform::ArgumentException);
        auto inAttribute = std::make_shared<SettingsModel>();
        inAttribute->lumaloopSettingsmodel->playlists->Playlist->Append(Entry(text, true));
        EXPECT_THROW(Settings::SerializeXml(inAttribute), Platform::ArgumentException);
    }
}

// Reading is more lenient than writing: the order of children is free, unknown nodes are passed
// over, and values may have white space around them. Whatever a document leaves out keeps its
// default.
TEST(ObjectXMLSerializer, ReadsEveryFormTheFormatAllows)
{
    const std::string defaultDigest = LUMALOOP_TEST_DEFAULT_PASSWORD_DIGEST;
    struct Case {
        const char* name;
        std::string document;
        // Receives the pointer and not the object, because a root marked nil is read as null.
        std::function<void(const std::shared_ptr<SettingsModel>&)> check;
    } cases[] = {
        { "the default document", Testing::DefaultSettingsDocument(),
            [&](const auto& s) {
                EXPECT_EQ(s->Platform, "WINDOWS");
                EXPECT_EQ(s->lumaloopSettingsmodel->passwordSettingsmodel->Password, defaultDigest);
                EXPECT_TRUE(PlaylistOf(*s).empty());
                EXPECT_EQ(s->lumaloopSettingsmodel->winLogonModel->UserName, "");
            } },
        { "children in any order",
            "<Lumaloop Platform=\"X\"><ImportExportSettings ImportPath=\"p\"/><LumaloopSettings>"
            "<WinLogonSettings><LogonPassword>pw</LogonPassword><LogonUserName>u</LogonUserName></WinLogonSettings>"
            "<MediaSettings><FullScreenEnabled>false</FullScreenEnabled><MediaControlEnabled>true</MediaControlEnabled>"
            "</MediaSettings><PasswordSettings><NumberofTaps>3</NumberofTaps><Password>d</Password></PasswordSettings>"
            "</LumaloopSettings></Lumaloop>",
            [](const auto& s) {
                EXPECT_EQ(s->Platform, "X");
                EXPECT_EQ(s->importExportSettingsModel->ImportFilePath, "p");
                EXPECT_EQ(s->lumaloopSettingsmodel->winLogonModel->UserName, "u");
                EXPECT_EQ(s->lumaloopSettingsmodel->winLogonModel->Password, "pw");
                EXPECT_TRUE(s->lumaloopSettingsmodel->mediaSettings->MediaControlEnabled);
                EXPECT_FALSE(s->lumaloopSettingsmodel->mediaSettings->FullScreenEnabled);
                EXPECT_EQ(s->lumaloopSettingsmodel->passwordSettingsmodel->Password, "d");
                EXPECT_EQ(s->lumaloopSettingsmodel->passwordSettingsmodel->NumberofTaps, 3);
            } },
        { "unknown nodes, other namespaces and second occurrences are skipped",
            "<?pi before?><!-- before --><Lumaloop Version=\"3\" xmlns:x=\"urn:x\" x:Platform=\"no\">text<!--c--><?pi?>"
            "<Extra><PasswordSettings><Password>no</Password></PasswordSettings></Extra>"
            "<LumaloopSettings><x:MediaSettings><FullScreenEnabled>false</FullScreenEnabled></x:MediaSettings>"
            "<PasswordSettings a=\"1\"><Password>first</Password><![CDATA[x]]><Password>second</Password>"
            "</PasswordSettings><PasswordSettings><Password>third</Password></PasswordSettings>"
            "<PlaylistModel Path=\"stray\"/></LumaloopSettings><LumaloopSettings/></Lumaloop><!-- after -->",
            [](const auto& s) {
                // The Platform attribute has a prefix and belongs to another namespace, so the
                // default stays. The same goes for MediaSettings. Of two elements with one name
                // the first counts, which rules out "second" inside the same PasswordSettings and
                // "third" in the next one. The PlaylistModel stands outside a Playlist and is not
                // picked up.
                EXPECT_EQ(s->Platform, "WINDOWS");
                EXPECT_EQ(s->lumaloopSettingsmodel->passwordSettingsmodel->Password, "first");
                EXPECT_TRUE(s->lumaloopSettingsmodel->mediaSettings->FullScreenEnabled);
                EXPECT_TRUE(PlaylistOf(*s).empty());
            } },
        { "a missing Password keeps the default digest, an empty one is empty", WithApp("<WinLogonSettings/>"),
            [&](const auto& s) {
                // The difference matters for the password gate: with the element left out, the
                // default password still applies, whereas an empty element replaces the digest
                // with an empty text.
                EXPECT_EQ(s->lumaloopSettingsmodel->passwordSettingsmodel->Password, defaultDigest);
                EXPECT_EQ(s->lumaloopSettingsmodel->winLogonModel->UserName, "");
            } },
        { "PasswordSettings without Password keeps the default digest",
            WithApp("<PasswordSettings></PasswordSettings>"),
            [&](const auto& s) {
                EXPECT_EQ(s->lumaloopSettingsmodel->passwordSettingsmodel->Password, defaultDigest);
            } },
        { "an empty Password is the empty text", WithApp("<PasswordSettings><Password/></PasswordSettings>"),
            [](const auto& s) { EXPECT_EQ(s->lumaloopSettingsmodel->passwordSettingsmodel->Password, ""); } },
        { "an object element without content has its defaults",
            WithApp("<MediaSettings/><ScreensaverSettings></ScreensaverSettings>"),
            [](const auto& s) {
                EXPECT_TRUE(s->lumaloopSettingsmodel->mediaSettings->FullScreenEnabled);
                EXPECT_EQ(s->lumaloopSettingsmodel->screensaverModel->ScreensaverTimeout, 1);
            } },
        { "every Playlist adds to one collection; nil ones add nothing",
            WithApp("<Playlists><Playlist><PlaylistModel Path=\"a\" IsFile=\"1\"/><Other/>text"
                    "<PlaylistModel xsi:nil=\"true\""
                + XsiDeclaration()
                + "/></Playlist>"
                  "<Playlist xsi:nil=\" 1 \""
                + XsiDeclaration()
                + "><PlaylistModel Path=\"hidden\"/></Playlist>"
                  "<Playlist><PlaylistModel IsFile=\" false \"><Path>ignored</Path></PlaylistModel>"
                  "<PlaylistModel Path=\"\" IsFile=\"0\" Extra=\"x\"/><x:PlaylistModel xmlns:x=\"urn:x\"/>"
                  "</Playlist></Playlists>"),
            [](const auto& s) {
                // The first Playlist adds "a" and a null for the item marked nil; Other and the
                // loose text are skipped. The second is nil, its " 1 " being trimmed, so "hidden"
                // is not read. The third adds an entry without a path, because a Path child
                // element is not the attribute, and an entry with an empty path; the prefixed item
                // is skipped. That makes 2 + 0 + 2 = 4.
                const auto& playlist = PlaylistOf(*s);
                ASSERT_EQ(playlist.size(), 4u);
                EXPECT_EQ(playlist[0]->Path, "a");
                EXPECT_TRUE(playlist[0]->IsFile);
                EXPECT_EQ(playlist[1], nullptr);
                EXPECT_EQ(playlist[2]->Path, std::nullopt);
                EXPECT_FALSE(playlist[2]->IsFile);
                EXPECT_EQ(playlist[3]->Path, "");
            } },
        { "no Playlist gives the empty collection", WithApp("<Playlists/>"),
            [](const auto& s) { EXPECT_TRUE(PlaylistOf(*s).empty()); } },
        { "integers take white space and a sign",
            WithApp("<PasswordSettings><NumberofTaps> +7 </NumberofTaps></PasswordSettings>"
                    "<ScreensaverSettings><ScreensaverTimeout>\n-2147483648\t</ScreensaverTimeout>"
                    "<Screensaver> 1 </Screensaver></ScreensaverSettings>"),
            [](const auto& s) {
                // A plus sign is accepted and the blanks are trimmed, so " +7 " gives 7.
                EXPECT_EQ(s->lumaloopSettingsmodel->passwordSettingsmodel->NumberofTaps, 7);
                EXPECT_EQ(s->lumaloopSettingsmodel->screensaverModel->ScreensaverTimeout, -2147483647 - 1);
                EXPECT_TRUE(s->lumaloopSettingsmodel->screensaverModel->EnableScreensaver);
            } },
        { "text joins its parts; white space alone is empty",
            WithApp("<WinLogonSettings><LogonUserName>   </LogonUserName>"
                    "<LogonPassword> a&amp;<!--c-->b<?pi?><![CDATA[<c> ]]>&#x41; </LogonPassword></WinLogonSettings>"),
            [](const auto& s) {
                EXPECT_EQ(s->lumaloopSettingsmodel->winLogonModel->UserName, "");
                // The comment and the processing instruction vanish without splitting the text: "
                // a&", "b", "<c> ", "A" and " " are joined. The outer blanks stay because the
                // value is not blank as a whole, unlike the user name above.
                EXPECT_EQ(s->lumaloopSettingsmodel->winLogonModel->Password, " a&b<c> A ");
            } },
        { "attribute values are normalised", "<Lumaloop Platform=\" a\tb\nc&#10;d \"/>",
            [](const auto& s) { EXPECT_EQ(s->Platform, " a b c\nd "); } },
        { "a nil root is absent",
            std::string("<Lumaloop xsi:nil=\"true\"") + XsiDeclaration() + "><LumaloopSettings/></Lumaloop>",
            [](const auto& s) { EXPECT_EQ(s, nullptr); } },
        { "null of the 1999 draft marks a nil root",
            "<Lumaloop xsi:null=\"1\"" + XsiDeclaration("http://www.w3.org/1999/XMLSchema-instance") + "/>",
            [](const auto& s) { EXPECT_EQ(s, nullptr); } },
        { "nil false reads the root; nil elsewhere is ignored; type names their class",
            "<Lumaloop xsi:nil=\"false\" xsi:type=\"SettingsModel\"" + XsiDeclaration()
                + "><LumaloopSettings xsi:type=\"LumaloopSettingsModel\"><MediaSettings xsi:nil=\"true\">"
                  "<FullScreenEnabled>false</FullScreenEnabled></MediaSettings><Playlists><Playlist>"
                  "<PlaylistModel xsi:type=\"PlaylistModel\" Path=\"a\"/></Playlist></Playlists></LumaloopSettings>"
                  "</Lumaloop>",
            [](const auto& s) {
                // nil counts on the root, on a Playlist and on its items. On MediaSettings it is
                // ignored and the content is read, which is why FullScreenEnabled ends up false.
                ASSERT_NE(s, nullptr);
                EXPECT_FALSE(s->lumaloopSettingsmodel->mediaSettings->FullScreenEnabled);
                EXPECT_EQ(PlaylistOf(*s).size(), 1u);
            } },
        { "a byte-order mark and a utf-8 declaration",
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Lumaloop Platform=\"B\"/>",
            [](const auto& s) { EXPECT_EQ(s->Platform, "B"); } },
        { "after the root only one node is examined",
            "<Lumaloop Platform=\"C\"/>\r\n<!-- last --> trailing text <Second/>",
            [](const auto& s) { EXPECT_EQ(s->Platform, "C"); } },
        { "a processing instruction after the root, then a malformed comment",
            "<Lumaloop Platform=\"D\"></Lumaloop><?done?><!-- a -- b",
            [](const auto& s) { EXPECT_EQ(s->Platform, "D"); } },
    };
    for (const auto& c : cases) {
        // Adds the case's name to failures reported from inside check, which would otherwise give
        // only a line in the table.
        SCOPED_TRACE(c.name);
        std::shared_ptr<SettingsModel> settings;
        // A failed read ends the whole test here, since check would go on to use a null pointer.
        ASSERT_NO_THROW(settings = Settings::DeserializeXml(c.document));
        c.check(settings);
    }

    // The second Volume is ignored like any repeated element. The sign of -0 must survive, and
    // signbit is needed to see it because -0 == 0.
    auto player = Player::DeserializeXml(
        "<MediaPlayerSettings><IsMuted> 1 </IsMuted><Volume> -0 </Volume><Volume>0.5</Volume></MediaPlayerSettings>");
    EXPECT_TRUE(std::signbit(player->Volume) && player->Volume == 0.0);
    EXPECT_TRUE(player->IsMuted);
    // Digits may be missing on one side of the point, and the exponent may use either case. The
    // first item names std::pair so that the type of the list can be deduced; the others convert
    // to it.
    for (auto [text, value] : { std::pair { "1e-3", 0.001 }, { ".5", 0.5 }, { "+2.", 2.0 }, { "1E+2", 100.0 } })
        EXPECT_EQ(Player::DeserializeXml(
                      std::string("<MediaPlayerSettings><Volume>") + text + "</Volume></MediaPlayerSettings>")
                      ->Volume,
            value)
            << text;
}

// Malformed XML, a wrong root, a wrong type name and an invalid value all raise the same exception
// type, so callers need a single handler. After the root, white space is passed over and one more
// node is read: text, an element or a broken comment there is an error, but a well-formed comment
// or processing instruction ends the reading, and what follows it is not looked at. A document
// type declaration is refused even when it declares nothing.
TEST(ObjectXMLSerializer, ReadingFailsOnEveryDocumentThatIsNotOne)
{
    struct Case {
        const char* name;
        std::string document;
    } cases[] = {
        { "empty", "" },
        { "white space", " \r\n\t " },
        { "a byte-order mark only", "\xEF\xBB\xBF" },
        { "not closed", "<Lumaloop>" },
        { "mismatched end tag", "<Lumaloop></Lumalop>" },
        { "duplicate attribute", "<Lumaloop Platform=\"a\" Platform=\"b\"/>" },
        { "undeclared prefix", "<Lumaloop><x:LumaloopSettings/></Lumaloop>" },
        { "not UTF-8", "<Lumaloop Platform=\"\xFF\"/>" },
        { "a utf-16 declaration", "<?xml version=\"1.0\" encoding=\"utf-16\"?><Lumaloop/>" },
        { "a UTF-16BE declaration", "<?xml version=\"1.0\" encoding=\"UTF-16BE\"?><Lumaloop/>" },
        { "another root", "<SettingsModel/>" },
        { "the media-player root", "<MediaPlayerSettings/>" },
        { "the root in a default namespace", "<Lumaloop xmlns=\"urn:lumaloop\"/>" },
        { "the root in a prefixed namespace", "<l:Lumaloop xmlns:l=\"urn:lumaloop\"/>" },
        { "a type naming another class",
            std::string("<Lumaloop xsi:type=\"MediaPlayerSettings\"") + XsiDeclaration() + "/>" },
        { "a prefixed type", std::string("<Lumaloop xsi:type=\"xsi:SettingsModel\"") + XsiDeclaration() + "/>" },
        { "a nested type naming another class",
            std::string("<Lumaloop") + XsiDeclaration()
                + "><LumaloopSettings><MediaSettings xsi:type=\"ScreensaverModel\"/>"
                + "</LumaloopSettings></Lumaloop>" },
        { "a root nil that is no boolean", std::string("<Lumaloop xsi:nil=\"yes\"") + XsiDeclaration() + "/>" },
        { "a Playlist nil that is no boolean",
            WithApp(std::string("<Playlists><Playlist xsi:nil=\"True\"") + XsiDeclaration() + "/></Playlists>") },
        { "an item null that is no boolean",
            WithApp(std::string("<Playlists><Playlist><PlaylistModel xsi:null=\"2\"")
                + XsiDeclaration("http://www.w3.org/2000/10/XMLSchema-instance") + "/></Playlist></Playlists>") },
        { "a text element holding an element",
            WithApp("<PasswordSettings><Password>a<b/></Password></PasswordSettings>") },
        { "an integer element holding an element",
            WithApp("<PasswordSettings><NumberofTaps><!--c--><x/>5</NumberofTaps></PasswordSettings>") },
        { "IsFile with a capital",
            WithApp("<Playlists><Playlist><PlaylistModel IsFile=\"True\"/></Playlist></Playlists>") },
        { "an integer beyond 32 bits",
            WithApp("<PasswordSettings><NumberofTaps>2147483648</NumberofTaps></PasswordSettings>") },
        { "a fraction for an integer",
            WithApp("<ScreensaverSettings><ScreensaverTimeout>1.5</ScreensaverTimeout></ScreensaverSettings>") },
        { "an empty integer", WithApp("<PasswordSettings><NumberofTaps/></PasswordSettings>") },
        { "a sign alone", WithApp("<PasswordSettings><NumberofTaps>-</NumberofTaps></PasswordSettings>") },
        { "a boolean word", WithApp("<MediaSettings><FullScreenEnabled>yes</FullScreenEnabled></MediaSettings>") },
        { "a boolean in capitals",
            WithApp("<MediaSettings><FullScreenEnabled>TRUE</FullScreenEnabled></MediaSettings>") },
        { "text after the root", "<Lumaloop/>text" },
        { "a second root", "<Lumaloop/><Lumaloop/>" },
        { "an element after white space", "<Lumaloop/>\r\n\t<Other/>" },
        { "a malformed comment right after the root", "<Lumaloop/><!-- a -- b -->" },
        { "an open comment right after the root", "<Lumaloop/><!--" },
        { "a document type declaration", "<!DOCTYPE Lumaloop><Lumaloop/>" },
    };
    // Values have to match exactly. Booleans are true, false, 1 or 0 in lower case, which also
    // holds for nil, and 2147483648 is refused because it is one more than a 32-bit integer can
    // hold.
    for (const auto& c : cases)
        EXPECT_THROW(Settings::DeserializeXml(c.document), Platform::InvalidOperationException) << c.name;

    // Several of these are numbers to strtod, such as Infinity, inf and 0x1p3, but are not
    // accepted in this format. 1e999 is beyond the range of a double and is refused instead of
    // becoming infinite. A comma does not count as a decimal point.
    const char* players[] = {
        "<Lumaloop/>",
        "<MediaPlayerSettings><Volume>1,5</Volume></MediaPlayerSettings>",
        "<MediaPlayerSettings><Volume>Infinity</Volume></MediaPlayerSettings>",
        "<MediaPlayerSettings><Volume>inf</Volume></MediaPlayerSettings>",
        "<MediaPlayerSettings><Volume>0x1p3</Volume></MediaPlayerSettings>",
        "<MediaPlayerSettings><Volume>1e</Volume></MediaPlayerSettings>",
        "<MediaPlayerSettings><Volume>1e999</Volume></MediaPlayerSettings>",
        "<MediaPlayerSettings><Volume></Volume></MediaPlayerSettings>",
        "<MediaPlayerSettings><Volume>.</Volume></MediaPlayerSettings>",
        "<MediaPlayerSettings><IsMuted>no</IsMuted></MediaPlayerSettings>",
    };
    for (const char* document : players)
        EXPECT_THROW(Player::DeserializeXml(document), Platform::InvalidOperationException) << document;
}

// Messages name the element and the position but do not repeat the value, since a value may be a
// password: "secret" in the second case must not turn up. Errors in a value or in the root's name
// give the line, while the two encoding errors also give a column. The empty document has no
// position at all.
TEST(ObjectXMLSerializer, ErrorsCarryTheCauseAndNoValue)
{
    struct Case {
        std::string document;
        std::string message;
    } cases[] = {
        { "", "There is an error in XML document: Root element is missing" },
        { "<Lumaloop><LumaloopSettings><WinLogonSettings>\n<LogonPassword>secret<b/></LogonPassword>"
          "</WinLogonSettings></LumaloopSettings></Lumaloop>",
            "There is an error in XML document (line 2): The value element <LogonPassword> contains an element" },
        { "<Lumaloop>\n\n<LumaloopSettings><MediaSettings><FullScreenEnabled>hidden</FullScreenEnabled>"
          "</MediaSettings></LumaloopSettings></Lumaloop>",
            "There is an error in XML document (line 3): The value of <FullScreenEnabled> is not a valid Boolean" },
        { "<?xml version=\"1.0\" encoding=\"utf-16\"?><Lumaloop/>",
            "There is an error in XML document (line 1, column 38): Document labelled UTF-16 but has UTF-8 content" },
        // libxml2 quotes the bytes on a second line, which stays out.
        { "<Lumaloop Platform=\"s\xFFzz\"/>",
            "There is an error in XML document (line 1, column 22): Input is not proper UTF-8, indicate encoding !" },
        { "<Other/>",
            "There is an error in XML document (line 1): The root element must be <Lumaloop> in no namespace, not "
            "<Other>" },
    };
    for (const auto& c : cases) {
        try {
            Settings::DeserializeXml(c.document);
            // Reached only when nothing was thrown. EXPECT_THROW would not do here, because the
            // message has to be compared as well.
            ADD_FAILURE() << c.document;
        } catch (const Platform::InvalidOperationException& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

// Sets values that differ from the defaults, so a member that was not written or not read would
// show up as its default.
TEST(ObjectXMLSerializer, FullDocumentsRoundTrip)
{
    auto settings = std::make_shared<SettingsModel>();
    settings->Platform = "LINUX & more";
    auto& app = *settings->lumaloopSettingsmodel;
    // 128 characters is the length of a SHA-512 digest in hex.
    app.passwordSettingsmodel->Password = std::string(128, 'a');
    app.passwordSettingsmodel->NumberofTaps = 9;
    app.playlists->Playlist->Append(Entry("/media/Kiosk \"Loop\" <1>.mp4", true));
    app.playlists->Playlist->Append(nullptr);
    app.playlists->Playlist->Append(Entry("https://www.youtube.com/watch?v=abc&t=10", false));
    app.mediaSettings->MediaControlEnabled = true;
    app.mediaSettings->FullScreenEnabled = false;
    app.screensaverModel->EnableScreensaver = true;
    app.screensaverModel->ScreensaverTimeout = -3;
    app.winLogonModel->UserName = "k\xC3\xB6nig";
    // Contains the sequence ]]>, which XML does not allow in plain element text. Writing > as a
    // reference keeps the document well-formed.
    app.winLogonModel->Password = "line one\r\nline two\ttab ]]> <&>";
    settings->importExportSettingsModel->ImportFilePath = "/home/operator/exports/a b.settings";

    std::string text = Settings::SerializeXml(settings);
    auto back = Settings::DeserializeXml(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Platform, settings->Platform);
    const auto& read = *back->lumaloopSettingsmodel;
    EXPECT_EQ(read.passwordSettingsmodel->Password, app.passwordSettingsmodel->Password);
    EXPECT_EQ(read.passwordSettingsmodel->NumberofTaps, 9);
    // The null entry counts too, and it must come back in the middle so that the playlist keeps
    // its order.
    ASSERT_EQ(read.playlists->Playlist->size(), 3u);
    EXPECT_EQ((*read.playlists->Playlist)[0]->Path, "/media/Kiosk \"Loop\" <1>.mp4");
    EXPECT_TRUE((*read.playlists->Playlist)[0]->IsFile);
    EXPECT_EQ((*read.playlists->Playlist)[1], nullptr);
    EXPECT_EQ((*read.playlists->Playlist)[2]->Path, "https://www.youtube.com/watch?v=abc&t=10");
    EXPECT_TRUE(read.mediaSettings->MediaControlEnabled);
    EXPECT_FALSE(read.mediaSettings->FullScreenEnabled);
    EXPECT_TRUE(read.screensaverModel->EnableScreensaver);
    EXPECT_EQ(read.screensaverModel->ScreensaverTimeout, -3);
    EXPECT_EQ(read.winLogonModel->UserName, "k\xC3\xB6nig");
    // Line breaks are written as CR LF, and reading turns every CR LF into LF, as XML does.
    EXPECT_EQ(read.winLogonModel->Password, "line one\nline two\ttab ]]> <&>");
    EXPECT_EQ(back->importExportSettingsModel->ImportFilePath, "/home/operator/exports/a b.settings");
    // The bytes are equal although the password was read back with LF in place of CR LF, because
    // both are written as CR LF. From the first reading on, the value no longer changes.
    EXPECT_EQ(Settings::SerializeXml(back), text);

    auto player = std::make_shared<MediaPlayerSettings>();
    player->Volume = 0.123456789012345;
    player->IsMuted = true;
    auto playerBack = Player::DeserializeXml(Player::SerializeXml(player));
    // Plain equality is intended, because the written form loses no bits.
    EXPECT_EQ(playerBack->Volume, player->Volume);
    EXPECT_TRUE(playerBack->IsMuted);
}

namespace {

// A global, because libxml2 takes a plain function pointer and the loader has no other place to
// keep a count.
int g_externalLoads = 0;

// Takes the place of libxml2's loader for external entities. It counts each request and returns
// null, so nothing is opened even if a document gets that far.
xmlParserInputPtr RecordingLoader(const char*, const char*, xmlParserCtxtPtr)
{
    ++g_externalLoads;
    return nullptr;
}

} // namespace

// Each document must be refused with the ordinary reading exception, within the time limit and
// without a request for an external resource.
TEST(ObjectXMLSerializer, HostileDocumentsFailFastAndFetchNothing)
{
    // The file really exists and holds a marker, so a reader that followed the reference would
    // have something to reveal. mkstemp replaces the X characters in place, which is why this is a
    // writable array.
    char secretPath[] = "/tmp/lumaloop-secret-XXXXXX";
    int fd = ::mkstemp(secretPath);
    ASSERT_GE(fd, 0);
    const std::string secret = "TOP-SECRET-MARKER";
    ASSERT_EQ(::write(fd, secret.data(), secret.size()), static_cast<ssize_t>(secret.size()));
    ::close(fd);
    xmlExternalEntityLoader previousLoader = xmlGetExternalEntityLoader();
    // The loader applies to the whole process. It is replaced after the last ASSERT of the test,
    // because a failed ASSERT returns at once and would skip the line that restores it.
    xmlSetExternalEntityLoader(RecordingLoader);

    std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE Lumaloop [<!ENTITY l0 \"lol\">";
    // Each entity refers ten times to the one before: l1 stands for 10 copies of "lol", l2 for 100
    // and l9 for 1,000,000,000, about 3 GB of text from a document of under a kilobyte.
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    laughs += "]><Lumaloop Platform=\"&l9;\">&l9;</Lumaloop>";
    // The entity is used once in an attribute and once in element text, because a parser handles
    // the two places separately.
    std::string external = std::string("<!DOCTYPE Lumaloop [<!ENTITY e SYSTEM \"file://") + secretPath
        + "\">]><Lumaloop Platform=\"&e;\"><LumaloopSettings><WinLogonSettings><LogonUserName>&e;</LogonUserName>"
          "</WinLogonSettings></LumaloopSettings></Lumaloop>";
    // Start tags without a single end tag. A reader that called itself for each level could run
    // out of stack on them.
    std::string nested = "<Lumaloop><LumaloopSettings>";
    for (int i = 0; i < 100000; ++i)
        nested += "<a>";
    std::string attributes = "<Lumaloop";
    // The attributes are numbered so that no name occurs twice and a duplicate cannot be the
    // reason for the refusal. The single blank before each one lets the shorter document be cut
    // between two attributes instead of inside one.
    for (int i = 0; attributes.size() < 10 * 1024 * 1024; ++i)
        attributes += " a" + std::to_string(i) + "=\"x\"";
    attributes += "/>";
    // Below libxml2's own limit on a start tag, where its pairwise check of attributes would run for minutes.
    std::string fewerAttributes = attributes.substr(0, attributes.rfind(' ', 5 * 1024 * 1024)) + "/>";

    struct Case {
        const char* name;
        std::string document;
    } cases[] = {
        { "nested entity expansion", laughs },
        { "an external entity naming a local file", external },
        { "an external document type definition",
            std::string("<!DOCTYPE Lumaloop SYSTEM \"file://") + secretPath + "\"><Lumaloop/>" },
        { "a document type declaration after a comment", "<!-- <!DOCTYPE --><!DOCTYPE Lumaloop []><Lumaloop/>" },
        { "100,000 levels of nesting", nested },
        { "10 MB of attributes", attributes },
        { "5 MB of attributes", fewerAttributes },
    };
    for (const auto& c : cases) {
        // The steady clock is not moved by changes to the system time.
        auto start = std::chrono::steady_clock::now();
        try {
            Settings::DeserializeXml(c.document);
            ADD_FAILURE() << c.name << " was read";
        } catch (const Platform::InvalidOperationException& error) {
            // The message may describe the problem but must not contain text from the file.
            EXPECT_EQ(std::string(error.what()).find(secret), std::string::npos) << c.name;
        }
        // Measured after the call has returned, so a slow document fails the test but is not
        // interrupted.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << c.name;
    }
    // One count covers all the documents, so a single request from any of them fails here.
    EXPECT_EQ(g_externalLoads, 0);
    // Later tests in the same process get the loader they would have had without this one.
    xmlSetExternalEntityLoader(previousLoader);
    ::unlink(secretPath);
}
