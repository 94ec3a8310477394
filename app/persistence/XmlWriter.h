#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Lumaloop::Common {

enum class XmlWriteState { Start, Prolog, Element, Attribute, Content, Closed, Error };
enum class XmlStandalone { Yes, No };

// The abstract XML writer: every writing operation is abstract, so a decorator can change one of them and
// pass the rest on. Texts are UTF-8.
class XmlWriter {
public:
    virtual ~XmlWriter() = default;

    virtual void WriteStartDocument() = 0;
    virtual void WriteStartDocument(XmlStandalone standalone) = 0;
    virtual void WriteEndDocument() = 0;
    virtual void WriteDocType(std::string_view name, std::optional<std::string_view> publicId,
        std::optional<std::string_view> systemId, std::optional<std::string_view> internalSubset)
        = 0;
    virtual void WriteStartElement(std::string_view prefix, std::string_view localName, std::string_view ns) = 0;
    // Closes the element; one without content may end in the short form "<name />".
    virtual void WriteEndElement() = 0;
    // Closes the element with a separate end tag, also when it has no content.
    virtual void WriteFullEndElement() = 0;
    virtual void WriteStartAttribute(std::string_view prefix, std::string_view localName, std::string_view ns) = 0;
    virtual void WriteEndAttribute() = 0;
    virtual void WriteCData(std::string_view text) = 0;
    virtual void WriteComment(std::string_view text) = 0;
    virtual void WriteProcessingInstruction(std::string_view name, std::string_view text) = 0;
    virtual void WriteEntityRef(std::string_view name) = 0;
    virtual void WriteCharEntity(char32_t character) = 0;
    virtual void WriteWhitespace(std::string_view text) = 0;
    virtual void WriteString(std::string_view text) = 0;
    virtual void WriteSurrogateCharEntity(char16_t lowChar, char16_t highChar) = 0;
    virtual void WriteChars(const char* buffer, std::size_t index, std::size_t count) = 0;
    virtual void WriteRaw(const char* buffer, std::size_t index, std::size_t count) = 0;
    virtual void WriteRaw(std::string_view data) = 0;
    virtual void WriteBase64(const std::uint8_t* buffer, std::size_t index, std::size_t count) = 0;
    virtual XmlWriteState WriteState() const = 0;
    virtual void Flush() = 0;
    // The prefix bound to the namespace in the open elements; "" for the default namespace.
    virtual std::optional<std::string> LookupPrefix(std::string_view ns) const = 0;

    // Composed of the operations above, so a decorator changes them too.
    void WriteAttributeString(std::string_view localName, std::string_view ns, std::string_view value)
    {
        WriteStartAttribute({}, localName, ns);
        WriteString(value);
        WriteEndAttribute();
    }
    void WriteElementString(std::string_view localName, std::string_view value)
    {
        WriteStartElement({}, localName, {});
        WriteString(value);
        WriteEndElement();
    }
};

} // namespace Lumaloop::Common
