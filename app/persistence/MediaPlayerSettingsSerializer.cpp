/*
 * Describes the media-player settings as a table of two elements and lets the shared WriteObject
 * and ReadObject walk it in both directions. Serialize wraps that walk in document start and end
 * and then flushes. Deserialize must move to the root before it reads the object, and reads the
 * end of the document last.
 */
#include "app/persistence/MediaPlayerSettingsSerializer.h"

#include "app/persistence/XmlClassMap.h"

namespace Lumaloop::Common {

namespace {

using Model::MediaPlayerSettings;

// Members are found by element name, so a document may hold them in either order; a missing Volume
// keeps the constructor's value, and a second one is skipped.
constexpr XmlClass<MediaPlayerSettings, 2> MediaPlayerSettingsClass { "MediaPlayerSettings",
    { {
        { "Volume", XmlNodeKind::Element, XmlOccurrence::Once,
            [](XmlDocumentReader& r, MediaPlayerSettings& m) { m.Volume = r.ReadElementDouble(); },
            [](XmlWriter& w, std::string_view n, const MediaPlayerSettings& m) {
                w.WriteElementString(n, XmlConvert::ToString(m.Volume));
            } },
        { "IsMuted", XmlNodeKind::Element, XmlOccurrence::Once,
            [](XmlDocumentReader& r, MediaPlayerSettings& m) { m.IsMuted = r.ReadElementBoolean(); },
            [](XmlWriter& w, std::string_view n, const MediaPlayerSettings& m) {
                w.WriteElementString(n, XmlConvert::ToString(m.IsMuted));
            } },
    } } };

constexpr std::string_view RootName = "MediaPlayerSettings";

} // namespace

void MediaPlayerSettingsSerializer::Serialize(XmlWriter& writer, const MediaPlayerSettings* settings) const
{
    writer.WriteStartDocument();
    if (settings)
        WriteObject(writer, RootName, *settings, MediaPlayerSettingsClass);
    else
        WriteNilElement(writer, RootName);
    writer.WriteEndDocument();
    writer.Flush();
}

std::shared_ptr<MediaPlayerSettings> MediaPlayerSettingsSerializer::Deserialize(XmlDocumentReader& reader) const
{
    reader.MoveToRoot(RootName);
    auto settings = ReadObject(reader, MediaPlayerSettingsClass, XmlNil::Allowed);
    reader.ReadEndOfDocument();
    return settings;
}

} // namespace Lumaloop::Common
