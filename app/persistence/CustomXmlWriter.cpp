/*
 * Passes XML writing calls on to baseWriter with their arguments unchanged, except that ending an
 * element always asks for a full end tag. An element without content thus comes out as a start tag
 * and an end tag, not as a single self-closing tag. The methods here keep no state of their own:
 * nesting, write state and prefixes are those of baseWriter, so calls must come in the order it
 * accepts.
 */
#include "app/persistence/CustomXmlWriter.h"

namespace Lumaloop::Common {

void CustomXmlWriter::WriteStartDocument()
{
    baseWriter.WriteStartDocument();
}

void CustomXmlWriter::WriteStartDocument(XmlStandalone standalone)
{
    baseWriter.WriteStartDocument(standalone);
}

void CustomXmlWriter::WriteEndDocument()
{
    baseWriter.WriteEndDocument();
}

// The optionals are handed on as they came, so an absent identifier or subset stays distinct from
// an empty one.
void CustomXmlWriter::WriteDocType(std::string_view name, std::optional<std::string_view> publicId,
    std::optional<std::string_view> systemId, std::optional<std::string_view> internalSubset)
{
    baseWriter.WriteDocType(name, publicId, systemId, internalSubset);
}

void CustomXmlWriter::WriteStartElement(std::string_view prefix, std::string_view localName, std::string_view ns)
{
    baseWriter.WriteStartElement(prefix, localName, ns);
}

void CustomXmlWriter::WriteEndElement()
{
    // Deliberately not the method of the same name: calling WriteEndElement here would let an
    // empty element collapse into the self-closing form.
    baseWriter.WriteFullEndElement();
}

void CustomXmlWriter::WriteFullEndElement()
{
    baseWriter.WriteFullEndElement();
}

void CustomXmlWriter::WriteStartAttribute(std::string_view prefix, std::string_view localName, std::string_view ns)
{
    baseWriter.WriteStartAttribute(prefix, localName, ns);
}

void CustomXmlWriter::WriteEndAttribute()
{
    baseWriter.WriteEndAttribute();
}

void CustomXmlWriter::WriteCData(std::string_view text)
{
    baseWriter.WriteCData(text);
}

void CustomXmlWriter::WriteComment(std::string_view text)
{
    baseWriter.WriteComment(text);
}

void CustomXmlWriter::WriteProcessingInstruction(std::string_view name, std::string_view text)
{
    baseWriter.WriteProcessingInstruction(name, text);
}

void CustomXmlWriter::WriteEntityRef(std::string_view name)
{
    baseWriter.WriteEntityRef(name);
}

void CustomXmlWriter::WriteCharEntity(char32_t character)
{
    baseWriter.WriteCharEntity(character);
}

void CustomXmlWriter::WriteWhitespace(std::string_view text)
{
    baseWriter.WriteWhitespace(text);
}

void CustomXmlWriter::WriteString(std::string_view text)
{
    baseWriter.WriteString(text);
}

// The low half comes first, and since both parameters have the same type, swapped arguments still
// compile. For U+1F600 the low half is 0xDE00 and the high half 0xD83D.
void CustomXmlWriter::WriteSurrogateCharEntity(char16_t lowChar, char16_t highChar)
{
    baseWriter.WriteSurrogateCharEntity(lowChar, highChar);
}

// The pointer carries no length, so the caller must keep index + count within the buffer; the same
// holds for the raw and Base64 overloads that take a pointer.
void CustomXmlWriter::WriteChars(const char* buffer, std::size_t index, std::size_t count)
{
    baseWriter.WriteChars(buffer, index, count);
}

void CustomXmlWriter::WriteRaw(const char* buffer, std::size_t index, std::size_t count)
{
    baseWriter.WriteRaw(buffer, index, count);
}

void CustomXmlWriter::WriteRaw(std::string_view data)
{
    baseWriter.WriteRaw(data);
}

void CustomXmlWriter::WriteBase64(const std::uint8_t* buffer, std::size_t index, std::size_t count)
{
    baseWriter.WriteBase64(buffer, index, count);
}

XmlWriteState CustomXmlWriter::WriteState() const
{
    return baseWriter.WriteState();
}

// Nothing is buffered at this level, so flushing baseWriter is enough.
void CustomXmlWriter::Flush()
{
    baseWriter.Flush();
}

std::optional<std::string> CustomXmlWriter::LookupPrefix(std::string_view ns) const
{
    return baseWriter.LookupPrefix(ns);
}

} // namespace Lumaloop::Common
