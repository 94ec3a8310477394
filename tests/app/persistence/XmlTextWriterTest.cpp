/*
 * Drives XmlTextWriter through the XmlWriter interface with small scripts kept in tables, one
 * fresh writer and output string per case. The first test compares the complete text, so
 * indentation, line ends, escaping and the placing of namespace declarations are all fixed to the
 * character. The second runs scripts that break a rule of XML or of call order and checks that the
 * writer throws, enters its Error state and then refuses further work.
 */
#include "app/persistence/XmlTextWriter.h"

#include "platform/Exception.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Lumaloop::Common;

namespace {
constexpr std::string_view Xsi = "http://www.w3.org/2001/XMLSchema-instance";
}

// To cover another kind of output, add a row with a script and its exact text; the name is printed
// when the comparison fails.
TEST(XmlTextWriter, WritesEachKindOfNode)
{
    struct Case {
        const char* name;
        std::function<void(XmlWriter&)> script;
        std::string expected;
    } cases[] = {
        { "no declaration, a tab per level, CR LF before each start tag",
            [](XmlWriter& w) {
                // Accepted as the first call but writes nothing, so the output starts with the
                // root element.
                w.WriteStartDocument();
                w.WriteStartElement({}, "r", {});
                w.WriteStartElement({}, "a", {});
                w.WriteElementString("v", "1");
                w.WriteEndElement();
                // Closes the root, which the script has left open.
                w.WriteEndDocument();
            },
            "<r>\r\n\t<a>\r\n\t\t<v>1</v>\r\n\t</a>\r\n</r>" },
        { "comments and processing instructions are indented like elements",
            [](XmlWriter& w) {
                w.WriteComment("first");
                w.WriteStartElement({}, "r", {});
                w.WriteComment(" in ");
                w.WriteProcessingInstruction("pi", "data");
                // Empty data also drops the space after the target, giving <?empty?>.
                w.WriteProcessingInstruction("empty", "");
                w.WriteEndElement();
                w.WriteComment("after");
            },
            "<!--first-->\r\n<r>\r\n\t<!-- in -->\r\n\t<?pi data?>\r\n\t<?empty?>\r\n</r>\r\n<!--after-->" },
        { "text turns indentation off inside its element",
            [](XmlWriter& w) {
                w.WriteStartElement({}, "r", {});
                // From here on added white space would become part of the content, so neither c
                // nor the deeper d gets a line of its own.
                w.WriteString("t");
                w.WriteStartElement({}, "c", {});
                w.WriteStartElement({}, "d", {});
                w.WriteEndElement();
                w.WriteEndElement();
                w.WriteEndElement();
            },
            "<r>t<c><d /></c></r>" },
        { "CDATA splits an end marker over two sections",
            [](XmlWriter& w) {
                w.WriteStartElement({}, "r", {});
                // The first section takes the text up to the two brackets and the next one starts
                // with the > sign, so the end marker never appears whole inside a section. The
                // line feed is written as CR LF here too.
                w.WriteCData("a]]>b\nc");
                w.WriteEndElement();
            },
            "<r><![CDATA[a]]]]><![CDATA[>b\r\nc]]></r>" },
        { "references, characters, raw data and white space",
            [](XmlWriter& w) {
                w.WriteStartElement({}, "r", {});
                w.WriteEntityRef("amp");
                w.WriteCharEntity(U'\u00E9');
                // The low surrogate comes first in the argument list. D83D and DE00 combine as
                // 10000 + 3D * 400 + 200 = 1F600, all in hexadecimal.
                w.WriteSurrogateCharEntity(0xDE00, 0xD83D);
                // The numbers are a start index and a count: three characters from index 1 of
                // hello are ell.
                w.WriteChars("hello", 1, 3);
                w.WriteRaw("<x/>");
                // Raw text is not escaped, so the lone ampersand picked out at index 2 goes out as
                // it is.
                w.WriteRaw("--&--", 2, 1);
                w.WriteWhitespace(" \n");
                w.WriteEndElement();
            },
            "<r>&amp;&#xE9;&#x1F600;ell<x/>& \r\n</r>" },
        { "base64 runs on across calls and ends padded",
            [](XmlWriter& w) {
                const std::uint8_t bytes[] = { 'a', 'b', 'c', 'd' };
                w.WriteStartElement({}, "r", {});
                // Base64 works in groups of three bytes. The two bytes given here must wait for
                // the next call: abc becomes YWJj and the remaining d becomes ZA==. Encoding each
                // call separately would put padding in the middle.
                w.WriteBase64(bytes, 0, 2);
                w.WriteBase64(bytes, 2, 2);
                // Other content ends the running base64 value, so its padding is written before
                // the bar and the next bytes start a new group.
                w.WriteString("|");
                w.WriteBase64(bytes, 0, 3);
                w.WriteEndElement();
            },
            "<r>YWJjZA==|YWJj</r>" },
        { "attribute values from several parts",
            [](XmlWriter& w) {
                const std::uint8_t bytes[] = { 0xFF };
                w.WriteStartElement({}, "r", {});
                w.WriteStartAttribute({}, "a", {});
                w.WriteString("x<");
                w.WriteEntityRef("lt");
                w.WriteCharEntity(U'\t');
                // A line feed in an attribute value is written as a reference, since a parser
                // would turn a literal one into a space.
                w.WriteWhitespace("\n");
                w.WriteBase64(bytes, 0, 1);
                w.WriteEndAttribute();
                w.WriteEndElement();
            },
            "<r a=\"x&lt;&lt;&#x9;&#xA;/w==\" />" },
        { "a document type before the root",
            [](XmlWriter& w) {
                // Without a public identifier the declaration uses SYSTEM, and without an internal
                // subset no brackets are written.
                w.WriteDocType("r", std::nullopt, "r.dtd", std::nullopt);
                w.WriteStartElement({}, "r", {});
                w.WriteEndDocument();
            },
            "<!DOCTYPE r SYSTEM \"r.dtd\">\r\n<r />" },
        { "namespaces are declared where they start and found by prefix",
            [](XmlWriter& w) {
                w.WriteStartElement({}, "r", "urn:a");
                // A declaration made by hand counts as a binding for b and comes out before the
                // default one that the writer adds for the element itself.
                w.WriteAttributeString("b", "http://www.w3.org/2000/xmlns/", "urn:b");
                // This element is in no namespace, so the default inherited from r has to be
                // cancelled with an empty xmlns.
                w.WriteStartElement({}, "c", {});
                w.WriteAttributeString("x", "urn:b", "1");
                // No prefix is bound to this namespace yet, so the writer makes up p2 and declares
                // it on the same element.
                w.WriteAttributeString("y", Xsi, "2");
                // The cancelled default hides urn:a inside c, and no other prefix stands for it.
                EXPECT_EQ(w.LookupPrefix("urn:a"), std::nullopt);
                EXPECT_EQ(w.LookupPrefix("urn:b"), "b");
                EXPECT_EQ(w.LookupPrefix(Xsi), "p2");
                // No prefix is given, yet the b already in scope is reused instead of a new
                // default declaration.
                w.WriteStartElement({}, "d", "urn:b");
                w.WriteEndElement();
                w.WriteEndElement();
                // With c closed, the default of r is visible again. An empty string means the
                // default namespace, whereas nullopt means no binding; p2 has gone with its
                // element.
                EXPECT_EQ(w.LookupPrefix("urn:a"), "");
                EXPECT_EQ(w.LookupPrefix(Xsi), std::nullopt);
                w.WriteEndElement();
            },
            "<r xmlns:b=\"urn:b\" xmlns=\"urn:a\">\r\n\t<c b:x=\"1\" p2:y=\"2\" xmlns=\"\" "
            "xmlns:p2=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n\t\t<b:d />\r\n\t</c>\r\n</r>" },
    };
    for (const auto& c : cases) {
        std::string text;
        XmlTextWriter writer(text);
        c.script(writer);
        // The text is compared while the writer still exists and without a flush, so a finished
        // document must already be in the string.
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

// The scripts hold the valid calls needed to reach the forbidden one, which comes last in each.
TEST(XmlTextWriter, RefusesWhatWouldNotBeWellFormedAndStaysFailed)
{
    struct Case {
        const char* name;
        std::function<void(XmlWriter&)> script;
    } cases[] = {
        { "a second root",
            [](XmlWriter& w) {
                w.WriteStartElement({}, "a", {});
                w.WriteEndElement();
                w.WriteStartElement({}, "b", {});
            } },
        { "text outside the root", [](XmlWriter& w) { w.WriteString("t"); } },
        { "no root at the end", [](XmlWriter& w) { w.WriteEndDocument(); } },
        { "an end without a start", [](XmlWriter& w) { w.WriteEndElement(); } },
        { "a start document late",
            [](XmlWriter& w) {
                // Even a comment counts as output, after which a document can no longer be
                // started.
                w.WriteComment("c");
                w.WriteStartDocument();
            } },
        { "a comment with two hyphens",
            [](XmlWriter& w) {
                w.WriteStartElement({}, "r", {});
                w.WriteComment("a--b");
            } },
        { "a comment ending in a hyphen", [](XmlWriter& w) { w.WriteComment("a-"); } },
        { "a processing instruction named xml", [](XmlWriter& w) { w.WriteProcessingInstruction("XML", "v"); } },
        { "a processing instruction holding its end", [](XmlWriter& w) { w.WriteProcessingInstruction("p", "a?>"); } },
        { "a duplicate attribute",
            [](XmlWriter& w) {
                w.WriteStartElement({}, "r", {});
                w.WriteAttributeString("a", {}, "1");
                w.WriteAttributeString("a", {}, "2");
            } },
        { "an attribute after content",
            [](XmlWriter& w) {
                w.WriteStartElement({}, "r", {});
                // Text closes the start tag, so there is no place left for an attribute.
                w.WriteString("t");
                w.WriteStartAttribute({}, "a", {});
            } },
        { "a prefix without a namespace", [](XmlWriter& w) { w.WriteStartElement("p", "r", {}); } },
        { "a name with a colon", [](XmlWriter& w) { w.WriteStartElement({}, "a:b", {}); } },
        { "a control character in text",
            [](XmlWriter& w) {
                w.WriteStartElement({}, "r", {});
                w.WriteString("\x01");
            } },
        { "a control character in a comment", [](XmlWriter& w) { w.WriteComment("\x02"); } },
        { "a control character as a reference",
            [](XmlWriter& w) {
                w.WriteStartElement({}, "r", {});
                // XML 1.0 forbids this character even when it is written as a reference.
                w.WriteCharEntity(U'\x03');
            } },
        { "a surrogate pair out of order",
            [](XmlWriter& w) {
                w.WriteStartElement({}, "r", {});
                // The high surrogate is passed where the low one belongs, the reverse of the valid
                // call in the first test.
                w.WriteSurrogateCharEntity(0xD800, 0xDC00);
            } },
        { "white space that is not", [](XmlWriter& w) { w.WriteWhitespace(" x"); } },
    };
    for (const auto& c : cases) {
        std::string text;
        XmlTextWriter writer(text);
        EXPECT_THROW(c.script(writer), Platform::Exception) << c.name;
        EXPECT_EQ(writer.WriteState(), XmlWriteState::Error) << c.name;
        // Several scripts fail before writing anything, where a fresh writer would accept this
        // element. The refusal therefore comes from the lasting error state.
        EXPECT_THROW(writer.WriteStartElement({}, "z", {}), Platform::InvalidOperationException) << c.name;
    }
}
