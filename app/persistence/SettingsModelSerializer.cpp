/*
 * Maps the settings tree to XML through constexpr tables, one per model class, whose rows pair a
 * node name with a read and a write function. Serialize and Deserialize start at the root table;
 * rows that hold a sub-object call WriteObject or ReadObject again with that class's table, so the
 * walk recurses down the tree. The playlist collection has hand-written functions instead, since
 * it has no table. Element and attribute names form the stored format: changing one makes
 * ReadObject skip that node in existing documents.
 */
#include "app/persistence/SettingsModelSerializer.h"

#include "app/persistence/XmlClassMap.h"

namespace Lumaloop::Common {

namespace {

using namespace Model;
using Kind = XmlNodeKind;
using Occurs = XmlOccurrence;

// The size argument must equal the number of rows. With 3 here and two rows, the last entry would
// be zero-filled, count as an attribute and make WriteObject call a null function pointer; more
// rows than the size do not compile.
constexpr XmlClass<PasswordSettingsModel, 2> PasswordSettingsClass { "PasswordSettingsModel",
    { {
        { "Password", Kind::Element, Occurs::Once,
            [](XmlDocumentReader& r, PasswordSettingsModel& m) { m.Password = r.ReadElementText(); },
            [](XmlWriter& w, std::string_view n, const PasswordSettingsModel& m) {
                // A password without a value writes no element, so on reading back the member
                // keeps whatever the constructor gave it; an empty but present string is written
                // as an element.
                WriteTextElement(w, n, m.Password);
            } },
        { "NumberofTaps", Kind::Element, Occurs::Once,
            [](XmlDocumentReader& r, PasswordSettingsModel& m) { m.NumberofTaps = r.ReadElementInt32(); },
            [](XmlWriter& w, std::string_view n, const PasswordSettingsModel& m) {
                w.WriteElementString(n, XmlConvert::ToString(m.NumberofTaps));
            } },
    } } };

// Both members are attributes, so an entry is one element without content, and ReadObject handles
// them before it looks at child elements.
constexpr XmlClass<PlaylistModel, 2> PlaylistModelClass { "PlaylistModel",
    { {
        { "Path", Kind::Attribute, Occurs::Once,
            [](XmlDocumentReader& r, PlaylistModel& m) { m.Path = std::string(r.Value()); },
            [](XmlWriter& w, std::string_view n, const PlaylistModel& m) { WriteTextAttribute(w, n, m.Path); } },
        { "IsFile", Kind::Attribute, Occurs::Once,
            [](XmlDocumentReader& r, PlaylistModel& m) { m.IsFile = r.AttributeBoolean(); },
            [](XmlWriter& w, std::string_view n, const PlaylistModel& m) {
                w.WriteAttributeString(n, {}, XmlConvert::ToString(m.IsFile));
            } },
    } } };

// Every "Playlist" element adds its items to the one collection; a nil one adds none.
void ReadPlaylist(XmlDocumentReader& reader, PlaylistSettingsModel& model)
{
    if (reader.ReadObjectStart(std::nullopt, XmlNil::Allowed) == XmlObjectStart::Nil) {
        reader.Skip();
        return;
    }
    if (!model.Playlist)
        model.Playlist = std::make_shared<PlaylistCollection>();
    // The collection is created before this test, so an empty Playlist element yields an empty
    // collection rather than null, and WritePlaylist writes it back as an empty element.
    if (reader.IsEmptyElement())
        return;
    const int depth = reader.Depth();
    while (reader.ReadToNextChild(depth)) {
        // Each child must be consumed, by ReadObject or by Skip, before the loop goes on. A nil
        // entry is appended as null and keeps its place in the order.
        if (reader.InNoNamespace() && reader.LocalName() == "PlaylistModel")
            model.Playlist->Append(ReadObject(reader, PlaylistModelClass, XmlNil::Allowed));
        else
            reader.Skip();
    }
}

void WritePlaylist(XmlWriter& writer, std::string_view name, const PlaylistSettingsModel& model)
{
    if (!model.Playlist)
        return;
    writer.WriteStartElement({}, name, {});
    const PlaylistCollection& playlist = *model.Playlist;
    for (std::size_t i = 0; i < playlist.size(); ++i) {
        // With entries A, null, B three PlaylistModel elements come out, the second one nil;
        // leaving the null out would shift B from index 2 to 1 after a reload.
        if (playlist[i])
            WriteObject(writer, "PlaylistModel", *playlist[i], PlaylistModelClass);
        else
            WriteNilElement(writer, "PlaylistModel");
    }
    writer.WriteEndElement();
}

// Repeated lets ReadObject call ReadPlaylist for each Playlist element: two of them with 2 and 3
// entries give one collection of 5. With Once the second would be skipped.
constexpr XmlClass<PlaylistSettingsModel, 1> PlaylistSettingsClass { "PlaylistSettingsModel",
    { {
        { "Playlist", Kind::Element, Occurs::Repeated, ReadPlaylist, WritePlaylist },
    } } };

constexpr XmlClass<MediaSettingsModel, 2> MediaSettingsClass { "MediaSettingsModel",
    { {
        { "MediaControlEnabled", Kind::Element, Occurs::Once,
            [](XmlDocumentReader& r, MediaSettingsModel& m) { m.MediaControlEnabled = r.ReadElementBoolean(); },
            [](XmlWriter& w, std::string_view n, const MediaSettingsModel& m) {
                w.WriteElementString(n, XmlConvert::ToString(m.MediaControlEnabled));
            } },
        { "FullScreenEnabled", Kind::Element, Occurs::Once,
            [](XmlDocumentReader& r, MediaSettingsModel& m) { m.FullScreenEnabled = r.ReadElementBoolean(); },
            [](XmlWriter& w, std::string_view n, const MediaSettingsModel& m) {
                w.WriteElementString(n, XmlConvert::ToString(m.FullScreenEnabled));
            } },
    } } };

// The element name Screensaver belongs to the member EnableScreensaver; the name in the row, not
// the member's, decides what is stored and matched.
constexpr XmlClass<ScreensaverModel, 2> ScreensaverClass { "ScreensaverModel",
    { {
        { "Screensaver", Kind::Element, Occurs::Once,
            [](XmlDocumentReader& r, ScreensaverModel& m) { m.EnableScreensaver = r.ReadElementBoolean(); },
            [](XmlWriter& w, std::string_view n, const ScreensaverModel& m) {
                w.WriteElementString(n, XmlConvert::ToString(m.EnableScreensaver));
            } },
        { "ScreensaverTimeout", Kind::Element, Occurs::Once,
            [](XmlDocumentReader& r, ScreensaverModel& m) { m.ScreensaverTimeout = r.ReadElementInt32(); },
            [](XmlWriter& w, std::string_view n, const ScreensaverModel& m) {
                w.WriteElementString(n, XmlConvert::ToString(m.ScreensaverTimeout));
            } },
    } } };

constexpr XmlClass<WinLogonModel, 2> WinLogonClass { "WinLogonModel",
    { {
        { "LogonUserName", Kind::Element, Occurs::Once,
            [](XmlDocumentReader& r, WinLogonModel& m) { m.UserName = r.ReadElementText(); },
            [](XmlWriter& w, std::string_view n, const WinLogonModel& m) { WriteTextElement(w, n, m.UserName); } },
        { "LogonPassword", Kind::Element, Occurs::Once,
            [](XmlDocumentReader& r, WinLogonModel& m) { m.Password = r.ReadElementText(); },
            [](XmlWriter& w, std::string_view n, const WinLogonModel& m) { WriteTextElement(w, n, m.Password); } },
    } } };

// Row order fixes the order in which sub-objects are written, while reading accepts them in any
// order. The tables used here must be defined above this one.
constexpr XmlClass<LumaloopSettingsModel, 5> LumaloopSettingsClass { "LumaloopSettingsModel",
    { {
        { "PasswordSettings", Kind::Element, Occurs::Once,
            [](XmlDocumentReader& r, LumaloopSettingsModel& m) {
                // Nil handling is left at its default of Ignored, so a sub-object that is present
                // is never read as null; a missing element keeps the constructor's pointer.
                m.passwordSettingsmodel = ReadObject(r, PasswordSettingsClass);
            },
            [](XmlWriter& w, std::string_view n, const LumaloopSettingsModel& m) {
                // Takes the shared_ptr overload of WriteObject, which writes no element for a null
                // sub-object.
                WriteObject(w, n, m.passwordSettingsmodel, PasswordSettingsClass);
            } },
        { "Playlists", Kind::Element, Occurs::Once,
            [](XmlDocumentReader& r, LumaloopSettingsModel& m) { m.playlists = ReadObject(r, PlaylistSettingsClass); },
            [](XmlWriter& w, std::string_view n, const LumaloopSettingsModel& m) {
                WriteObject(w, n, m.playlists, PlaylistSettingsClass);
            } },
        { "MediaSettings", Kind::Element, Occurs::Once,
            [](XmlDocumentReader& r, LumaloopSettingsModel& m) { m.mediaSettings = ReadObject(r, MediaSettingsClass); },
            [](XmlWriter& w, std::string_view n, const LumaloopSettingsModel& m) {
                WriteObject(w, n, m.mediaSettings, MediaSettingsClass);
            } },
        { "ScreensaverSettings", Kind::Element, Occurs::Once,
            [](XmlDocumentReader& r, LumaloopSettingsModel& m) {
                m.screensaverModel = ReadObject(r, ScreensaverClass);
            },
            [](XmlWriter& w, std::string_view n, const LumaloopSettingsModel& m) {
                WriteObject(w, n, m.screensaverModel, ScreensaverClass);
            } },
        { "WinLogonSettings", Kind::Element, Occurs::Once,
            [](XmlDocumentReader& r, LumaloopSettingsModel& m) { m.winLogonModel = ReadObject(r, WinLogonClass); },
            [](XmlWriter& w, std::string_view n, const LumaloopSettingsModel& m) {
                WriteObject(w, n, m.winLogonModel, WinLogonClass);
            } },
    } } };

constexpr XmlClass<ImportExportSettingsModel, 1> ImportExportSettingsClass { "ImportExportSettingsModel",
    { {
        { "ImportPath", Kind::Attribute, Occurs::Once,
            [](XmlDocumentReader& r, ImportExportSettingsModel& m) { m.ImportFilePath = std::string(r.Value()); },
            [](XmlWriter& w, std::string_view n, const ImportExportSettingsModel& m) {
                WriteTextAttribute(w, n, m.ImportFilePath);
            } },
    } } };

constexpr XmlClass<SettingsModel, 3> SettingsClass { "SettingsModel",
    { {
        { "Platform", Kind::Attribute, Occurs::Once,
            [](XmlDocumentReader& r, SettingsModel& m) { m.Platform = std::string(r.Value()); },
            [](XmlWriter& w, std::string_view n, const SettingsModel& m) { WriteTextAttribute(w, n, m.Platform); } },
        { "LumaloopSettings", Kind::Element, Occurs::Once,
            [](XmlDocumentReader& r, SettingsModel& m) {
                m.lumaloopSettingsmodel = ReadObject(r, LumaloopSettingsClass);
            },
            [](XmlWriter& w, std::string_view n, const SettingsModel& m) {
                WriteObject(w, n, m.lumaloopSettingsmodel, LumaloopSettingsClass);
            } },
        { "ImportExportSettings", Kind::Element, Occurs::Once,
            [](XmlDocumentReader& r, SettingsModel& m) {
                m.importExportSettingsModel = ReadObject(r, ImportExportSettingsClass);
            },
            [](XmlWriter& w, std::string_view n, const SettingsModel& m) {
                WriteObject(w, n, m.importExportSettingsModel, ImportExportSettingsClass);
            } },
    } } };

// Differs from the type name SettingsModel in the table: the root element is found by this name,
// and the type name goes to ReadObjectStart.
constexpr std::string_view RootName = "Lumaloop";

} // namespace

void SettingsModelSerializer::Serialize(XmlWriter& writer, const SettingsModel* settings) const
{
    writer.WriteStartDocument();
    if (settings)
        WriteObject(writer, RootName, *settings, SettingsClass);
    else
        WriteNilElement(writer, RootName);
    // Ends the document before the flush, which has to be last: CustomXmlWriter does not flush
    // when destroyed.
    writer.WriteEndDocument();
    writer.Flush();
}

std::shared_ptr<SettingsModel> SettingsModelSerializer::Deserialize(XmlDocumentReader& reader) const
{
    reader.MoveToRoot(RootName);
    auto settings = ReadObject(reader, SettingsClass, XmlNil::Allowed);
    // Runs before the tree is handed out, so a failure here reaches the caller as an exception and
    // no settings are returned.
    reader.ReadEndOfDocument();
    return settings;
}

} // namespace Lumaloop::Common
