/*
 * Checks that CustomXmlWriter hands its calls to the writer it wraps and changes just one:
 * WriteEndElement arrives as WriteFullEndElement. The first test wraps a recorder that turns calls
 * into text and compares the whole list. The second wraps an XmlTextWriter and shows what the
 * change does to an element without content. The wrapper works on the base writer it was given, so
 * the base must outlive it.
 */
#include "app/persistence/CustomXmlWriter.h"

#include "app/persistence/XmlTextWriter.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Lumaloop::Common;

namespace {

// Records each call with its arguments.
class RecordingWriter final : public XmlWriter {
public:
    // Holds one entry per writing call, in call order. WriteState and LookupPrefix are const and
    // add nothing; they are checked by what they return.
    std::vector<std::string> calls;

    void WriteStartDocument() override { calls.push_back("StartDocument"); }
    void WriteStartDocument(XmlStandalone standalone) override
    {
        // The argument is part of the entry, so this overload cannot be mistaken for the one
        // without it.
        calls.push_back(standalone == XmlStandalone::Yes ? "StartDocument(yes)" : "StartDocument(no)");
    }
    void WriteEndDocument() override { calls.push_back("EndDocument"); }
    void WriteDocType(std::string_view name, std::optional<std::string_view> publicId,
        std::optional<std::string_view> systemId, std::optional<std::string_view> subset) override
    {
        // An absent part is recorded as "-", which keeps it apart from an empty text: ("d", "pub",
        // absent, "[]") gives "DocType(d,pub,-,[])".
        calls.push_back("DocType(" + std::string(name) + "," + std::string(publicId.value_or("-")) + ","
            + std::string(systemId.value_or("-")) + "," + std::string(subset.value_or("-")) + ")");
    }
    void WriteStartElement(std::string_view prefix, std::string_view localName, std::string_view ns) override
    {
        calls.push_back("StartElement(" + Join(prefix, localName, ns) + ")");
    }
    // Has an entry of its own, so an ordinary end tag that was passed on unchanged would show in
    // the list.
    void WriteEndElement() override { calls.push_back("EndElement"); }
    void WriteFullEndElement() override { calls.push_back("FullEndElement"); }
    void WriteStartAttribute(std::string_view prefix, std::string_view localName, std::string_view ns) override
    {
        calls.push_back("StartAttribute(" + Join(prefix, localName, ns) + ")");
    }
    void WriteEndAttribute() override { calls.push_back("EndAttribute"); }
    void WriteCData(std::string_view text) override { calls.push_back("CData(" + std::string(text) + ")"); }
    void WriteComment(std::string_view text) override { calls.push_back("Comment(" + std::string(text) + ")"); }
    void WriteProcessingInstruction(std::string_view name, std::string_view text) override
    {
        calls.push_back("PI(" + std::string(name) + "," + std::string(text) + ")");
    }
    void WriteEntityRef(std::string_view name) override { calls.push_back("EntityRef(" + std::string(name) + ")"); }
    // The code point is recorded as a decimal number: U'A' gives 65.
    void WriteCharEntity(char32_t c) override { calls.push_back("CharEntity(" + std::to_string(c) + ")"); }
    void WriteWhitespace(std::string_view text) override { calls.push_back("Whitespace(" + std::string(text) + ")"); }
    void WriteString(std::string_view text) override { calls.push_back("String(" + std::string(text) + ")"); }
    void WriteSurrogateCharEntity(char16_t low, char16_t high) override
    {
        // Low comes before high, as in the parameters. 0xDC00 and 0xD800 give "56320,55296", so
        // swapped arguments would be noticed.
        calls.push_back("Surrogate(" + std::to_string(low) + "," + std::to_string(high) + ")");
    }
    void WriteChars(const char* buffer, std::size_t index, std::size_t count) override
    {
        // Records the whole buffer and not the chosen range, to show that index and count arrive
        // unchanged. The buffer must end in a null character, since std::string reads up to it.
        calls.push_back(
            "Chars(" + std::string(buffer) + "," + std::to_string(index) + "," + std::to_string(count) + ")");
    }
    void WriteRaw(const char* buffer, std::size_t index, std::size_t count) override
    {
        calls.push_back("Raw(" + std::string(buffer) + "," + std::to_string(index) + "," + std::to_string(count) + ")");
    }
    // Records a single argument, so the two WriteRaw overloads can be told apart: "Raw(r)" here,
    // "Raw(xyz,0,1)" above.
    void WriteRaw(std::string_view data) override { calls.push_back("Raw(" + std::string(data) + ")"); }
    void WriteBase64(const std::uint8_t* buffer, std::size_t index, std::size_t count) override
    {
        // Takes the first byte of the buffer and not the one at index. The bytes 7, 8 with index 1
        // and count 1 give "Base64(7,1,1)"; an 8 would mean that the pointer had been moved on the
        // way.
        calls.push_back(
            "Base64(" + std::to_string(buffer[0]) + "," + std::to_string(index) + "," + std::to_string(count) + ")");
    }
    // A fixed answer that does not depend on the calls made, so getting it from the wrapper shows
    // that the base was asked.
    XmlWriteState WriteState() const override { return XmlWriteState::Attribute; }
    void Flush() override { calls.push_back("Flush"); }
    std::optional<std::string> LookupPrefix(std::string_view ns) const override { return "p-" + std::string(ns); }

private:
    static std::string Join(std::string_view a, std::string_view b, std::string_view c)
    {
        // Empty parts keep their commas: ("", "a", "") gives ",a,".
        return std::string(a) + "," + std::string(b) + "," + std::string(c);
    }
};

} // namespace

// The calls do not form a valid document. That does not matter, because the recorder accepts them
// in any order.
TEST(CustomXmlWriter, PassesEveryOperationOnAndEndsElementsInFull)
{
    RecordingWriter base;
    {
        CustomXmlWriter writer(base);
        const std::uint8_t bytes[] = { 7, 8 };
        writer.WriteStartDocument();
        writer.WriteStartDocument(XmlStandalone::Yes);
        writer.WriteDocType("d", "pub", std::nullopt, "[]");
        writer.WriteStartElement("p", "e", "urn:e");
        writer.WriteStartAttribute("", "a", "");
        writer.WriteEndAttribute();
        writer.WriteCData("c");
        writer.WriteComment("m");
        writer.WriteProcessingInstruction("n", "t");
        writer.WriteEntityRef("amp");
        writer.WriteCharEntity(U'A');
        writer.WriteWhitespace(" ");
        writer.WriteString("s");
        writer.WriteSurrogateCharEntity(0xDC00, 0xD800);
        writer.WriteChars("abc", 1, 2);
        writer.WriteRaw("xyz", 0, 1);
        writer.WriteRaw("r");
        writer.WriteBase64(bytes, 1, 1);
        // This call and the next one must both be recorded as "FullEndElement".
        writer.WriteEndElement();
        writer.WriteFullEndElement();
        writer.WriteEndDocument();
        writer.Flush();
        EXPECT_EQ(writer.WriteState(), XmlWriteState::Attribute);
        EXPECT_EQ(writer.LookupPrefix("urn:x"), "p-urn:x");
    }
    // Destroying the wrapper writes nothing.
    EXPECT_EQ(base.calls,
        (std::vector<std::string> { "StartDocument", "StartDocument(yes)", "DocType(d,pub,-,[])",
            "StartElement(p,e,urn:e)", "StartAttribute(,a,)", "EndAttribute", "CData(c)", "Comment(m)", "PI(n,t)",
            "EntityRef(amp)", "CharEntity(65)", "Whitespace( )", "String(s)", "Surrogate(56320,55296)",
            "Chars(abc,1,2)", "Raw(xyz,0,1)", "Raw(r)", "Base64(7,1,1)", "FullEndElement", "FullEndElement",
            "EndDocument", "Flush" }));
}

TEST(CustomXmlWriter, AnElementWithoutContentGetsAFullEndTag)
{
    std::string bare;
    // Used without the wrapper for comparison: by itself this writer shortens an empty element to
    // a single tag.
    XmlTextWriter plain(bare);
    plain.WriteStartElement({}, "Playlist", {});
    plain.WriteEndElement();
    EXPECT_EQ(bare, "<Playlist />");

    std::string wrapped;
    XmlTextWriter base(wrapped);
    // Writes through base into the string wrapped, so the same two calls can be compared with the
    // result above.
    CustomXmlWriter writer(base);
    writer.WriteStartElement({}, "Playlist", {});
    writer.WriteEndElement();
    EXPECT_EQ(wrapped, "<Playlist></Playlist>");
}
