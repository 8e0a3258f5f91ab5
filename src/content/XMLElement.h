#pragma once
// An element of the XML document model: a name, its text, its attributes and its child elements, all in
// document order. Elements and attributes are shared through Ref, so a loader may keep an element after
// its document is gone.

#include <string>
#include <vector>

#include "content/Ref.h"
#include "content/XMLAttribute.h"

class XMLElement : public RefCounted {
public:
    using Attributes = std::vector<Ref<XMLAttribute>>;
    using Children = std::vector<Ref<XMLElement>>;

    explicit XMLElement(std::string name = {}) : name_(std::move(name)) {}

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // The line of its file where the element starts; 0 for one that was not read from a file.
    int GetLine() const { return line_; }
    void SetLine(int line) { line_ = line; }

    const Attributes& GetAttributes() const { return attributes_; }
    const Children& GetChildren() const { return children_; }

    // The first attribute with exactly this name, or null.
    Ref<XMLAttribute> FindAttribute(const std::string& name) const;
    bool HasAttribute(const std::string& name) const { return FindAttribute(name) != nullptr; }

    // The named attribute's value read as T. Callers test HasAttribute first; a missing attribute gives
    // the value of empty text (0, false, "").
    template <class T>
    T GetAttribute(const std::string& name) const {
        const Ref<XMLAttribute> attribute = FindAttribute(name);
        return FromText<T>(attribute ? attribute->GetValue() : std::string());
    }

    // Appends; duplicates of a name stay (FindAttribute returns the first).
    void AddAttribute(const std::string& name, const std::string& value);
    void AddChild(const Ref<XMLElement>& child);

    // The element as XML text, children indented four more spaces than indent. No declaration.
    std::string ToString(const std::string& indent = {}) const;

private:
    std::string name_;
    std::string text_;
    int line_ = 0;
    Attributes attributes_;
    Children children_;
};
