#pragma once

#include "app/persistence/XmlWriter.h"

#include <string>
#include <vector>

namespace Lumaloop::Common {

// Writes XML text in the one layout of the settings documents: no XML declaration, a line break
// (carriage return, line feed) and one tab per level before every start tag but the first, none inside
// text, characters checked, exactly one root element. An attribute in a namespace that no open element
// binds gets the prefix "p" plus the element's depth, declared after the element's attributes.
// Output goes straight into the target text. One thread at a time.
class XmlTextWriter final : public XmlWriter {
public:
    explicit XmlTextWriter(std::string& target);

    void WriteStartDocument() override;
    void WriteStartDocument(XmlStandalone standalone) override;
    void WriteEndDocument() override;
    void WriteDocType(std::string_view name, std::optional<std::string_view> publicId,
        std::optional<std::string_view> systemId, std::optional<std::string_view> internalSubset) override;
    void WriteStartElement(std::string_view prefix, std::string_view localName, std::string_view ns) override;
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
    XmlWriteState WriteState() const override { return state_; }
    void Flush() override;
    std::optional<std::string> LookupPrefix(std::string_view ns) const override;

private:
    struct Binding {
        std::string prefix;
        std::string ns;
    };
    struct Frame {
        std::string qualifiedName;
        bool parentMixed;
        std::size_t bindingsStart;
    };
    enum class Target { Output, Attribute };

    void CheckOpen(const char* token);
    // Ends a pending base64 run and an open start tag before other content.
    void BeginNode(const char* token);
    void BeginText(const char* token);
    // Writes the namespace declarations the start tag still owes.
    void EndStartTagAttributes();
    void CloseStartTag();
    void EndElement(bool fullEndTag);
    void IndentBeforeMarkup();
    void Declare(std::string prefix, std::string ns);
    std::optional<std::string> NamespaceOf(std::string_view prefix) const;
    std::string& Sink() { return inAttribute_ ? attributeValue_ : out_; }
    void FlushBase64();

    std::string& out_;
    XmlWriteState state_ = XmlWriteState::Start;
    std::vector<Frame> frames_;
    std::vector<Binding> bindings_;
    std::vector<Binding> pendingDeclarations_;
    std::vector<std::string> attributeNames_;
    bool startTagOpen_ = false;
    bool rootDone_ = false;
    bool docTypeDone_ = false;
    // Text inside an element turns its indentation off, and that of the elements it holds.
    bool mixed_ = false;
    // Where the last text and the current element's content began, to tell empty elements and text ends.
    std::size_t textEnd_;
    std::size_t contentStart_;
    bool inAttribute_ = false;
    std::string attributeQualifiedName_;
    // Set while the attribute is a namespace declaration: its prefix, and the namespace it binds.
    std::optional<std::string> declaredPrefix_;
    std::string declaredNamespace_;
    std::string attributeValue_;
    std::uint8_t base64Carry_[3] {};
    std::size_t base64CarryCount_ = 0;
};

} // namespace Lumaloop::Common
