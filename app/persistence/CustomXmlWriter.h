/*
 * Sits between a serializer and the writer that produces the text, so that the form of end tags is
 * settled in one place and the serializers need not care. It holds only a reference to the wrapped
 * writer. ObjectXMLSerializer builds the text writer first, puts this one on top and hands it to
 * the serializer, which ends with a Flush through this class.
 */
#pragma once

#include "app/persistence/XmlWriter.h"

namespace Lumaloop::Common {

// Passes every operation to the wrapped writer unchanged, except that WriteEndElement always writes a
// full end tag: the settings documents never hold the short "<name />" form. Destroying the wrapper
// neither flushes nor closes the wrapped writer.
class CustomXmlWriter final : public XmlWriter {
public:
    // The wrapped writer is borrowed and must outlive this object; SerializeXml ensures this by
    // declaring it first, since locals are destroyed in reverse order.
    explicit CustomXmlWriter(XmlWriter& writer)
        : baseWriter(writer)
    {
    }

    void WriteStartDocument() override;
    void WriteStartDocument(XmlStandalone standalone) override;
    void WriteEndDocument() override;
    void WriteDocType(std::string_view name, std::optional<std::string_view> publicId,
        std::optional<std::string_view> systemId, std::optional<std::string_view> internalSubset) override;
    void WriteStartElement(std::string_view prefix, std::string_view localName, std::string_view ns) override;
    // WriteNilElement ends with this call, so a nil root too is written as a start tag followed by
    // a full end tag.
    void WriteEndElement() override;
    void WriteFullEndElement() override;
    void WriteStartAttribute(std::string_view prefix, std::string_view localName, std::string_view ns) override;
    void WriteEndAttribute() override;
    void WriteCData(std::string_view text) override;
    void WriteComment(std::string_view text) override;
    void WriteProcessingInstruction(std::string_view name, std::string_view text) override;
    void WriteEntityRef(std::string_view name) override;
    void WriteCharEntity(char32_t character) override;
    void WriteWhitespace(std::string_view text) override;
    void WriteString(std::string_view text) override;
    void WriteSurrogateCharEntity(char16_t lowChar, char16_t highChar) override;
    void WriteChars(const char* buffer, std::size_t index, std::size_t count) override;
    void WriteRaw(const char* buffer, std::size_t index, std::size_t count) override;
    void WriteRaw(std::string_view data) override;
    void WriteBase64(const std::uint8_t* buffer, std::size_t index, std::size_t count) override;
    XmlWriteState WriteState() const override;
    void Flush() override;
    std::optional<std::string> LookupPrefix(std::string_view ns) const override;

private:
    XmlWriter& baseWriter;
};

} // namespace Lumaloop::Common
