#include "report/Component.h"

#include "report/Graphics.h"

namespace vazod::report {

TppComponent *TppComponentList::FindComponent(const std::string &name) const {
    for (const auto &c : components_) {
        if (c->Name == name) return c.get();
        if (c->Kind() == ComponentKind::Region)
            if (TppComponent *inner = static_cast<TppRegion &>(*c).FindComponent(name))
                return inner;
    }
    return nullptr;
}

} // namespace vazod::report
