// Registration at load and its removal at unload: one set of registrations however
// often the library is loaded again, a module's counter guarding a second run, and
// the repeated ISMP binding kept as a second entry.

#include <gtest/gtest.h>

#include "services/ApisulLog.h"
#include "services/ApisulLogProd.h"
#include "services/Bindings.h"
#include "soap/InvokeRegistry.h"
#include "soap/TypeRegistry.h"

namespace vazod::soap::test {
namespace {

struct Counts {
    std::size_t interfaces;
    std::size_t types;
    bool operator==(const Counts &) const = default;
};

Counts Registered() {
    return {InvRegistry().Interfaces().size(), RemTypeRegistry().Types().size()};
}

TEST(Lifecycle, LoadUnloadLoadLeavesOneSetOfRegistrations) {
    ASSERT_EQ(Registered(), (Counts{0, 0}));
    services::LoadBindings();
    const Counts once = Registered();
    EXPECT_EQ(once.interfaces, 17u);
    services::UnloadBindings();
    EXPECT_EQ(Registered(), (Counts{0, 0}));
    services::LoadBindings();
    EXPECT_EQ(Registered(), once);
    services::UnloadBindings();
    EXPECT_EQ(Registered(), (Counts{0, 0}));
}

TEST(Lifecycle, CounterMakesASecondInitialisationANoOpUntilTheLastFinalisation) {
    services::LoadBindings();
    const Counts once = Registered();
    services::LoadBindings();
    EXPECT_EQ(Registered(), once);
    services::UnloadBindings();
    EXPECT_EQ(Registered(), once) << "one initialisation is still standing";
    services::UnloadBindings();
    EXPECT_EQ(Registered(), (Counts{0, 0}));
    services::UnloadBindings(); // a finalisation too many changes nothing
    EXPECT_EQ(Registered(), (Counts{0, 0}));
    for (BindingModule *m : services::BindingModules())
        EXPECT_EQ(m->initCount, 0) << m->name;
}

TEST(Lifecycle, RegisteringISMPTwiceAddsASecondEntry) {
    services::LoadBindings();
    std::vector<const InterfaceEntry *> smp;
    for (const auto &e : InvRegistry().Interfaces())
        if (e.name == u"ISMP") smp.push_back(&e);
    ASSERT_EQ(smp.size(), 2u);
    EXPECT_EQ(smp[0]->owner, &services::ApisulLog());
    EXPECT_EQ(smp[1]->owner, &services::ApisulLogProd());
    EXPECT_EQ(smp[0]->identifier, smp[1]->identifier);
    EXPECT_EQ(smp[0]->nameSpace, smp[1]->nameSpace);
    EXPECT_EQ(smp[0]->soapAction, smp[1]->soapAction);
    EXPECT_EQ(smp[0]->operations.size(), smp[1]->operations.size());
    EXPECT_EQ(InvRegistry().Find(QStringLiteral("ISMP")), smp[0]) << "lookups answer the first";

    // Unloading one of the two modules leaves the other's entry.
    UnregisterBindingModule(services::ApisulLogProd());
    int left = 0;
    for (const auto &e : InvRegistry().Interfaces())
        left += e.name == u"ISMP";
    EXPECT_EQ(left, 1);
    RegisterBindingModule(services::ApisulLogProd());
    services::UnloadBindings();
    EXPECT_EQ(Registered(), (Counts{0, 0}));
}

} // namespace
} // namespace vazod::soap::test
