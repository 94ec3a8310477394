/*
 * Walks an XML document node by node with a libxml2 text reader and reports failures as
 * InvalidOperationException. The constructor scans the raw bytes for refused markup before it
 * creates the reader and installs the error callback. Forward moves go through Next, which turns
 * an error stored by that callback into an exception; the typed element readers collect text and
 * hand it to XmlConvert. After a library failure, ExaminedText runs a second, SAX-based parse to
 * find where the root ended, so that ReadDocument can retry on a shorter text.
 */
#include "app/persistence/XmlDocumentReader.h"

#include "app/persistence/XmlConvert.h"
#include "app/persistence/XmlSchemaInstance.h"

#include <algorithm>
#include <climits>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlreader.h>
#include <mutex>

namespace Lumaloop::Common {

namespace {

// Only what the text holds: no network, and neither entity substitution nor DTD loading, whose
// options stay off.
constexpr int ParseOptions = XML_PARSE_NONET;
// The documents' elements carry a handful; libxml2 checks an element's attributes pairwise, so a
// start tag with very many of them would take quadratic time.
constexpr std::size_t MaxAttributesPerElement = 256;
constexpr std::string_view Whitespace = " \t\r\n";

void InitialiseLibrary()
{
    // libxml2 wants its one-time set-up done before readers run on several threads.
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

// Lines count from 1, so zero or a negative number means that the line is unknown and the message
// leaves the place out.
[[noreturn]] void Throw(long line, const std::string& cause)
{
    std::string place = line > 0 ? " (line " + std::to_string(line) + ")" : std::string();
    throw Platform::InvalidOperationException("There is an error in XML document" + place + ": " + cause);
}

long LineAt(std::string_view bytes, std::size_t offset)
{
    return 1 + static_cast<long>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Refuses, before libxml2 sees them, the two things it would spend unbounded work on: a document type
// declaration (entity definitions) and a start tag with more attributes than any document holds.
void CheckMarkup(std::string_view bytes)
{
    // The byte order mark is set aside only for this emptiness test. The scan below uses the full
    // bytes, so its offsets fit LineAt.
    std::string_view content = bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
    if (content.find_first_not_of(Whitespace) == std::string_view::npos)
        Throw(0, "Root element is missing");
    // Gives the position just after the end mark, or the end of the text when the mark is absent.
    // An unterminated comment thus ends the scan here and is left for libxml2 to report.
    auto skipTo = [&](std::size_t from, std::string_view end) {
        std::size_t at = bytes.find(end, from);
        return at == std::string_view::npos ? bytes.size() : at + end.size();
    };
    std::size_t i = bytes.find('<');
    while (i < bytes.size()) {
        std::string_view rest = bytes.substr(i);
        if (rest.starts_with("<!--")) {
            i = skipTo(i + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            i = skipTo(i + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            i = skipTo(i + 2, "?>");
        } else if (rest.starts_with("<!DOCTYPE")) {
            // Comments, CDATA and processing instructions were skipped as a whole by the branches
            // above, so the word inside one of them is not refused.
            Throw(LineAt(bytes, i), "A document type declaration is not allowed");
        } else if (rest.size() > 1 && (rest[1] == '!' || rest[1] == '/')) {
            // End tags and other declarations hold no attributes to count. Stepping over the '<'
            // is enough for the search at the loop's end to move on.
            ++i;
        } else {
            // A start tag: every attribute has one '=' outside the quoted values.
            std::size_t attributes = 0;
            // Holds the quotation mark that opened the current value, or 0 outside one. An '=' or
            // '>' inside a value therefore neither counts nor ends the tag.
            char quote = 0;
            for (++i; i < bytes.size(); ++i) {
                char c = bytes[i];
                if (quote) {
                    quote = c == quote ? 0 : quote;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    // Namespace declarations count as well. The 256th '=' still passes, the 257th
                    // throws.
                    if (++attributes > MaxAttributesPerElement)
                        Throw(LineAt(bytes, i),
                            "An element carries more than " + std::to_string(MaxAttributesPerElement) + " attributes");
                } else if (c == '>' || c == '<') {
                    // The character is not consumed. After a '<' the search below finds that same
                    // one, so markup following a broken tag is still examined.
                    break;
                }
            }
        }
        i = bytes.find('<', i);
    }
}

// Turns libxml2's null for an absent string into an empty view. The view borrows libxml2's memory,
// so text needed after the reader moves must be copied.
std::string_view View(const xmlChar* text)
{
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// A SAX pass that stops at the root's end tag and tells where it ends; everything after it is left
// unparsed.
struct RootEndSearch {
    int depth = 0;
    std::optional<std::size_t> end;
};

// FindRootEnd stores the search in _private before parsing starts; the callbacks depend on it.
RootEndSearch& SearchOf(void* context)
{
    return *static_cast<RootEndSearch*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

void OnSearchStart(
    void* context, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int, const xmlChar**)
{
    ++SearchOf(context).depth;
}

void OnSearchEnd(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    RootEndSearch& search = SearchOf(context);
    // An empty element raises both a start and an end event, so <a><b/></a> takes the depth
    // through 1, 2, 1, 0, and only the last end tag stops the parse.
    if (--search.depth == 0) {
        search.end = static_cast<std::size_t>(xmlByteConsumed(parser));
        xmlStopParser(parser);
    }
}

void OnSearchDocType(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
{
    // The end stays unset when the parse stops here, so FindRootEnd answers nullopt.
    xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
}

// The first pass has already recorded its error. With no handler set, libxml2 would print this one
// to standard error.
void IgnoreError(void*, xmlErrorPtr) { }

std::optional<std::size_t> FindRootEnd(std::string_view bytes)
{
    // Callbacks left null are not called, so this pass builds no tree. The magic number is what
    // makes libxml2 use the namespace-aware start and end callbacks.
    xmlSAXHandler handler {};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = OnSearchStart;
    handler.endElementNs = OnSearchEnd;
    handler.internalSubset = OnSearchDocType;
    handler.serror = IgnoreError;
    // Without user data the callbacks receive the parser context.
    xmlParserCtxtPtr parser = xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr);
    if (!parser)
        return std::nullopt;
    RootEndSearch search;
    parser->_private = &search;
    xmlCtxtUseOptions(parser, ParseOptions);
    // The whole text goes in as one final chunk. The cast to int holds because the constructor has
    // refused anything above INT_MAX.
    xmlParseChunk(parser, bytes.data(), static_cast<int>(bytes.size()), 1);
    xmlFreeParserCtxt(parser);
    return search.end;
}

} // namespace

// Keeps a view of the bytes, not a copy, because ExaminedText reads them again after a failure;
// the caller's text must outlive this object. The checks that can throw run while reader_ is still
// null, so a failed construction leaves nothing to free.
XmlDocumentReader::XmlDocumentReader(std::string_view bytes)
    : bytes_(bytes)
{
    InitialiseLibrary();
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        Throw(0, "The document is too large");
    CheckMarkup(bytes);
    reader_ = xmlReaderForMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, ParseOptions);
    if (!reader_)
        Throw(0, "The XML reader could not be created");
    // The handler writes only into this object, which the reader never outlives.
    xmlTextReaderSetStructuredErrorHandler(reader_, &XmlDocumentReader::OnError, this);
}

XmlDocumentReader::~XmlDocumentReader()
{
    xmlFreeTextReader(reader_);
}

void XmlDocumentReader::OnError(void* self, xmlErrorPtr error)
{
    auto& reader = *static_cast<XmlDocumentReader*>(self);
    // Warnings are passed over, and the first error wins, so errors that follow from it cannot
    // replace the cause.
    if (!error || error->level < XML_ERR_ERROR || reader.error_)
        return;
    // The first line only: further lines quote bytes of the document.
    std::string message = error->message ? error->message : "the XML reader failed";
    // Without a line break, find gives npos and min turns that into the size, so nothing is
    // erased.
    message.erase(std::min(message.find('\n'), message.size()));
    while (!message.empty() && message.back() == ' ')
        message.pop_back();
    reader.error_ = "There is an error in XML document (line " + std::to_string(error->line) + ", column "
        + std::to_string(error->int2) + "): " + message;
}

// The flag is what ExaminedText looks at: a failure raised by Fail, about the document's content,
// leaves it false and earns no second read.
void XmlDocumentReader::FailFromLibrary()
{
    libraryFailed_ = true;
    throw Platform::InvalidOperationException(
        error_.value_or("There is an error in XML document: the XML reader failed"));
}

void XmlDocumentReader::Fail(const std::string& cause) const
{
    // On an attribute the line is taken from the element that carries it. Without a current node
    // the line is 0 and the message names no place.
    xmlNodePtr node = xmlTextReaderCurrentNode(reader_);
    if (node && node->type == XML_ATTRIBUTE_NODE)
        node = node->parent;
    Throw(node ? xmlGetLineNo(node) : 0, cause);
}

bool XmlDocumentReader::Next()
{
    // Returns 1 for a node, 0 at the end and a negative number on failure. The stored error is
    // tested too, because the parser runs ahead and may have hit one while still delivering a good
    // node.
    int result = xmlTextReaderRead(reader_);
    if (result < 0 || error_)
        FailFromLibrary();
    return result == 1;
}

int XmlDocumentReader::NodeType() const
{
    return xmlTextReaderNodeType(reader_);
}

void XmlDocumentReader::MoveToRoot(std::string_view localName)
{
    while (Next()) {
        int type = NodeType();
        if (type == XML_READER_TYPE_DOCUMENT_TYPE)
            Fail("A document type declaration is not allowed");
        // Comments and processing instructions before the root are passed over.
        if (type != XML_READER_TYPE_ELEMENT)
            continue;
        if (LocalName() != localName || !InNoNamespace())
            Fail("The root element must be <" + std::string(localName) + "> in no namespace, not <"
                + std::string(View(xmlTextReaderConstName(reader_))) + ">");
        return;
    }
    Fail("Root element is missing");
}

void XmlDocumentReader::ReadEndOfDocument()
{
    // Only well-formed nodes come through here, so after the root that is a comment, a processing
    // instruction or the end; anything else is a library error.
    Next();
}

XmlObjectStart XmlDocumentReader::ReadObjectStart(std::optional<std::string_view> typeName, XmlNil nil)
{
    // nil in the current namespace comes first, then null in the current one and in the two drafts.
    std::optional<std::string> nilValue;
    // The lowest rank wins whatever the attribute order, and 4 means no match. A 1999 null="false"
    // (rank 3) followed by a current nil="true" (rank 0) leaves "true".
    int nilRank = 4;
    while (MoveToNextAttribute()) {
        std::string_view ns = View(xmlTextReaderConstNamespaceUri(reader_));
        std::string_view name = LocalName();
        int rank = 4;
        if (ns == XmlSchemaInstance::Namespace) {
            if (name == "type" && typeName && Value() != *typeName)
                Fail("The type attribute of <" + std::string(View(xmlTextReaderConstName(reader_)))
                    + "> names another class than " + std::string(*typeName));
            rank = name == "nil" ? 0 : name == "null" ? 1 : 4;
        } else if (name == "null" && ns == XmlSchemaInstance::Namespace2000) {
            rank = 2;
        } else if (name == "null" && ns == XmlSchemaInstance::Namespace1999) {
            rank = 3;
        }
        if (rank < nilRank) {
            nilRank = rank;
            // Copied, since the view from Value ends with the next move.
            nilValue = std::string(Value());
        }
    }
    // Back to the element: on an attribute libxml2 reports a depth one higher and never an empty
    // element, which would mislead the calls that follow.
    MoveToElement();
    // Where nil is ignored, its text is not even checked, so a malformed one does no harm.
    if (nil == XmlNil::Ignored || !nilValue)
        return XmlObjectStart::Present;
    auto isNil = XmlConvert::ToBoolean(*nilValue);
    if (!isNil)
        Fail("The nil attribute of <" + std::string(LocalName()) + "> is not a valid Boolean");
    return *isNil ? XmlObjectStart::Nil : XmlObjectStart::Present;
}

bool XmlDocumentReader::IsEmptyElement() const
{
    // True for <a/> but not for <a></a>, which delivers an end tag node of its own. Loops that
    // wait for an end tag must ask this first, as an empty element has none.
    return xmlTextReaderIsEmptyElement(reader_) == 1;
}

int XmlDocumentReader::Depth() const
{
    return xmlTextReaderDepth(reader_);
}

std::string_view XmlDocumentReader::LocalName() const
{
    return View(xmlTextReaderConstLocalName(reader_));
}

bool XmlDocumentReader::InNoNamespace() const
{
    return xmlTextReaderConstNamespaceUri(reader_) == nullptr;
}

// Returns at the first element start it meets, at whatever depth, so the previous child must have
// been read or skipped to its end; otherwise that child's own children come back as siblings. An
// empty parent must not be passed in, because the end tag at `depth` would never come.
bool XmlDocumentReader::ReadToNextChild(int depth)
{
    while (Next()) {
        int type = NodeType();
        if (type == XML_READER_TYPE_ELEMENT)
            return true;
        if (type == XML_READER_TYPE_END_ELEMENT && Depth() == depth)
            return false;
    }
    Fail("The document ends inside an element");
}

void XmlDocumentReader::Skip()
{
    // Depth and IsEmptyElement answer for the element only when the reader is not on one of its
    // attributes.
    MoveToElement();
    if (IsEmptyElement())
        return;
    int depth = Depth();
    while (Next()) {
        // Comparing depth, not name, keeps a nested element of the same name from ending the skip
        // early.
        if (NodeType() == XML_READER_TYPE_END_ELEMENT && Depth() == depth)
            return;
    }
    Fail("The document ends inside an element");
}

bool XmlDocumentReader::MoveToNextAttribute()
{
    // Both "no more attributes" (0) and an error (-1) end the caller's loop.
    return xmlTextReaderMoveToNextAttribute(reader_) == 1;
}

void XmlDocumentReader::MoveToElement()
{
    xmlTextReaderMoveToElement(reader_);
}

std::string_view XmlDocumentReader::Value() const
{
    return View(xmlTextReaderConstValue(reader_));
}

bool XmlDocumentReader::AttributeBoolean() const
{
    auto value = XmlConvert::ToBoolean(Value());
    if (!value)
        Fail("The attribute " + std::string(LocalName()) + " is not a valid Boolean");
    return *value;
}

std::string XmlDocumentReader::ReadElementText()
{
    if (IsEmptyElement())
        return {};
    // Copied before reading on, because the view would not survive the move.
    std::string name(LocalName());
    int depth = Depth();
    std::string text;
    while (Next()) {
        switch (NodeType()) {
        case XML_READER_TYPE_TEXT:
        case XML_READER_TYPE_CDATA:
            // Pieces are joined in order, so <v>1<!-- c -->2</v> gives "12".
            text += Value();
            break;
        case XML_READER_TYPE_ELEMENT:
            Fail("The value element <" + name + "> contains an element");
        case XML_READER_TYPE_END_ELEMENT:
            if (Depth() == depth)
                return text;
            break;
        default:
            // Comments, processing instructions and white space between them.
            break;
        }
    }
    Fail("The document ends inside an element");
}

bool XmlDocumentReader::ReadElementBoolean()
{
    // Taken first, as ReadElementText moves the reader. An empty element yields empty text, which
    // is no Boolean and therefore fails.
    std::string name(LocalName());
    auto value = XmlConvert::ToBoolean(ReadElementText());
    if (!value)
        Fail("The value of <" + name + "> is not a valid Boolean");
    return *value;
}

std::int32_t XmlDocumentReader::ReadElementInt32()
{
    std::string name(LocalName());
    auto value = XmlConvert::ToInt32(ReadElementText());
    if (!value)
        Fail("The value of <" + name + "> is not a valid Int32");
    return *value;
}

double XmlDocumentReader::ReadElementDouble()
{
    std::string name(LocalName());
    // Besides malformed text, a number too large for a double is refused here.
    auto value = XmlConvert::ToDouble(ReadElementText());
    if (!value)
        Fail("The value of <" + name + "> is not a valid Double");
    return *value;
}

std::optional<std::string_view> XmlDocumentReader::ExaminedText() const
{
    if (!libraryFailed_)
        return std::nullopt;
    auto rootEnd = FindRootEnd(bytes_);
    if (!rootEnd)
        return std::nullopt;
    // Only white space may stand between the root and the node that is looked at; any other text
    // matches neither opening below and ends in nullopt.
    std::size_t at = bytes_.find_first_not_of(Whitespace, *rootEnd);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = bytes_.substr(at);
    std::size_t end = std::string_view::npos;
    if (rest.starts_with("<!--"))
        end = bytes_.find("-->", at + 4);
    else if (rest.starts_with("<?"))
        end = bytes_.find("?>", at + 2);
    if (end == std::string_view::npos)
        return std::nullopt;
    // Adds the length of the end mark itself. For <r/><!--x--><bad the root ends at 4, the mark is
    // found at 9, and the first 12 bytes are returned.
    end += rest.starts_with("<!--") ? 3 : 2;
    // When nothing follows the node, a second read would see the same text and fail the same way.
    if (end >= bytes_.size())
        return std::nullopt;
    return bytes_.substr(0, end);
}

} // namespace Lumaloop::Common
