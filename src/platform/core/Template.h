#pragma once
// A template is a named builder from which copies are made (balls, labels, board texts). A copy is named
// after its template followed by "(Clone)". Templates are shared and live as long as something refers to them.
#include <functional>
#include <memory>
#include <string>

namespace dunk {

class GameObject;

class Template {
public:
    using Builder = std::function<void(GameObject& root)>;
    Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& Name() const { return name_; }
    std::string CopyName() const { return name_ + "(Clone)"; }
    void Build(GameObject& root) const {
        if (build_) build_(root);
    }

private:
    std::string name_;
    Builder build_;
};

using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef MakeTemplate(std::string name, Template::Builder build) {
    return std::make_shared<const Template>(std::move(name), std::move(build));
}

}  // namespace dunk
