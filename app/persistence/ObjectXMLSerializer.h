#pragma once

#include "app/persistence/CustomXmlWriter.h"
#include "app/persistence/MediaPlayerSettingsSerializer.h"
#include "app/persistence/SettingsModelSerializer.h"
#include "app/persistence/XmlDocumentReader.h"
#include "app/persistence/XmlTextWriter.h"

#include <memory>
#include <sstream>
#include <string>

namespace Lumaloop::Common {

// The document mapping of each root class.
template <typename T> struct XmlSerializerFor;
template <> struct XmlSerializerFor<Model::SettingsModel> {
    using Type = SettingsModelSerializer;
};
template <> struct XmlSerializerFor<Model::MediaPlayerSettings> {
    using Type = MediaPlayerSettingsSerializer;
};

// Turns a settings object into its document text and back. No state: each call makes its own serializer,
// writer or reader, so calls may run on any thread at once.
template <typename T> class ObjectXMLSerializer {
public:
    using Serializer = typename XmlSerializerFor<T>::Type;

    ObjectXMLSerializer() = delete;

    // Null gives a document whose root is a nil element. Throws when a text holds a character that XML 1.0
    // does not allow.
    static std::string SerializeXml(const std::shared_ptr<T>& object)
    {
        std::string text;
        XmlTextWriter textWriter(text);
        CustomXmlWriter writer(textWriter);
        CreateXmlSerializer().Serialize(writer, object.get());
        return text;
    }

    // Null when the root is a nil element. Throws InvalidOperationException when the text is no document
    // of T; never returns a partly read object.
    static std::shared_ptr<T> DeserializeXml(const std::string& text)
    {
        std::istringstream stream = GenerateStreamFromString(text);
        return XmlDocumentReader::ReadDocument(
            stream.view(), [](XmlDocumentReader& reader) { return CreateXmlSerializer().Deserialize(reader); });
    }

    static Serializer CreateXmlSerializer() { return Serializer(); }

    // The text's UTF-8 bytes (our texts are UTF-8 already), positioned at the start.
    static std::istringstream GenerateStreamFromString(const std::string& text) { return std::istringstream(text); }
};

} // namespace Lumaloop::Common
