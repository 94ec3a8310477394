#pragma once

#include "platform/Exception.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct _xmlTextReader;
struct _xmlError;

namespace Lumaloop::Common {

enum class XmlNil { Ignored, Allowed };
enum class XmlObjectStart { Present, Nil };

// Reads one document forward, node by node, over libxml2's text reader. Nothing outside the text is
// fetched: no network, no external entity, and a document type declaration is refused outright. Every
// failure is an InvalidOperationException whose message carries the cause and names no value of the
// document. Positions: "on an element" is the element's start; reading an element leaves the reader on
// its last node. A reader belongs to one thread; readers on several threads share only libxml2's one-time
// set-up, which runs once under std::call_once.
class XmlDocumentReader {
public:
    // Runs `read` over the document. libxml2 parses ahead of the node being read, so an error in what
    // follows the root's first sibling node can surface early; the read then runs again over the text up
    // to that node, which is all a document read examines after its root.
    template <typename Read> static auto ReadDocument(std::string_view bytes, Read&& read)
    {
        XmlDocumentReader reader(bytes);
        try {
            return read(reader);
        } catch (const Platform::InvalidOperationException&) {
            auto examined = reader.ExaminedText();
            if (!examined)
                throw;
            XmlDocumentReader again(*examined);
            return read(again);
        }
    }

    ~XmlDocumentReader();
    XmlDocumentReader(const XmlDocumentReader&) = delete;
    XmlDocumentReader& operator=(const XmlDocumentReader&) = delete;

    // Moves to the first element, which must be `localName` in no namespace.
    void MoveToRoot(std::string_view localName);
    // Looks at the one node after the root.
    void ReadEndOfDocument();

    // On an element: its type and nil attributes of the XML Schema instance namespace. The type, when
    // there and `typeName` is given, must be `typeName`; nil (or null) counts only where `nil` allows it.
    XmlObjectStart ReadObjectStart(std::optional<std::string_view> typeName, XmlNil nil);
    bool IsEmptyElement() const;
    int Depth() const;
    std::string_view LocalName() const;
    bool InNoNamespace() const;
    // From an element at `depth` or one of its children: moves to its next child element, skipping every
    // other node; false at the element's end.
    bool ReadToNextChild(int depth);
    // On an element: moves past all its content.
    void Skip();

    // Attributes of the current element, namespace declarations included.
    bool MoveToNextAttribute();
    void MoveToElement();
    // The current attribute's normalised value; valid until the reader moves.
    std::string_view Value() const;
    bool AttributeBoolean() const;

    // On a value element: its text (text and CDATA joined; comments, processing instructions and
    // white-space-only runs left out); a child element fails the read.
    std::string ReadElementText();
    bool ReadElementBoolean();
    std::int32_t ReadElementInt32();
    double ReadElementDouble();

    [[noreturn]] void Fail(const std::string& cause) const;

private:
    explicit XmlDocumentReader(std::string_view bytes);
    // Reads the next node; false at the end of the text. A library error fails the read.
    bool Next();
    int NodeType() const;
    [[noreturn]] void FailFromLibrary();
    static void OnError(void* self, _xmlError* error);
    // After a library failure: the text up to the end of the node that follows the root, when the root
    // is complete and a comment or processing instruction follows it (white space aside).
    std::optional<std::string_view> ExaminedText() const;

    std::string_view bytes_;
    _xmlTextReader* reader_ = nullptr;
    std::optional<std::string> error_;
    bool libraryFailed_ = false;
};

} // namespace Lumaloop::Common
