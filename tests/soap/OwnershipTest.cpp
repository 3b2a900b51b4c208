// Ownership of data objects: a data object frees its child objects in property
// order and every element of its object arrays; a setter hands the object it
// replaces back to the caller instead of freeing it; a message owns its parts and
// headers. Run under the sanitizer build, these prove no leak and no double free.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "services/WSMDFe.h"
#include "services/WS_PamCard.h"
#include "soap/Message.h"

namespace vazod::soap::test {
namespace {

using Log = std::vector<std::string>;

// A child that writes its name into a log when it is freed.
template <class Base> class Logged : public Base {
  public:
    Logged(Log &log, std::string name) : log_(log), name_(std::move(name)) {}
    ~Logged() override { log_.push_back(name_); }

  private:
    Log &log_;
    std::string name_;
};
using LoggedDateTime = Logged<TXSDateTime>;
using LoggedEmpresa = Logged<services::Empresa2>;
using LoggedField = Logged<services::fieldTO>;

TEST(Ownership, MDFeFreesDataAutorizacaoThenTransportadoraEmitente) {
    Log log;
    {
        services::MDFe mdfe; // the element class frees through its base's destructor
        (void)mdfe.TransportadoraEmitente.Set(
            std::make_unique<LoggedEmpresa>(log, "TransportadoraEmitente"));
        (void)mdfe.DataAutorizacao.Set(std::make_unique<LoggedDateTime>(log, "DataAutorizacao"));
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (Log{"DataAutorizacao", "TransportadoraEmitente"}));
}

TEST(Ownership, SetterHandsBackTheObjectItReplacesWithoutFreeingIt) {
    Log log;
    services::MDFe2 mdfe;
    EXPECT_FALSE(mdfe.DataAutorizacao.Specified());
    EXPECT_EQ(mdfe.DataAutorizacao.Set(std::make_unique<LoggedDateTime>(log, "first")), nullptr);
    EXPECT_TRUE(mdfe.DataAutorizacao.Specified());
    std::unique_ptr<TXSDateTime> first =
        mdfe.DataAutorizacao.Set(std::make_unique<LoggedDateTime>(log, "second"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(log.empty()) << "the replaced object is still alive, and the caller's";
    first.reset();
    EXPECT_EQ(log, (Log{"first"}));
    std::unique_ptr<TXSDateTime> second = mdfe.DataAutorizacao.Set(nullptr);
    EXPECT_EQ(log, (Log{"first"}));
    second.reset();
    EXPECT_EQ(log, (Log{"first", "second"}));
}

TEST(Ownership, ObjectArrayElementsAreFreedEachAndTheArrayCleared) {
    Log log;
    {
        services::requestTO request;
        for (const char *name : {"a", "b", "c"})
            request.fields.Add(std::make_unique<LoggedField>(log, name));
        EXPECT_EQ(request.fields.Count(), 3u);
    }
    EXPECT_EQ(log, (Log{"a", "b", "c"}));
}

TEST(Ownership, ReplacingAnObjectArrayHandsBackTheOldElements) {
    Log log;
    services::requestTO request;
    request.fields.Add(std::make_unique<LoggedField>(log, "old"));
    std::vector<std::unique_ptr<services::fieldTO>> fresh;
    fresh.push_back(std::make_unique<LoggedField>(log, "new"));
    auto previous = request.fields.Set(std::move(fresh));
    ASSERT_EQ(previous.size(), 1u);
    EXPECT_TRUE(log.empty());
    previous.clear();
    EXPECT_EQ(log, (Log{"old"}));
    EXPECT_EQ(request.fields.Count(), 1u);
}

TEST(Ownership, MessageOwnsItsPartsAndHeaders) {
    Log log;
    {
        Message message;
        auto mdfe = std::make_unique<services::MDFe2>();
        (void)mdfe->DataAutorizacao.Set(std::make_unique<LoggedDateTime>(log, "inside a part"));
        message.AddObject(QStringLiteral("mdfe"), std::move(mdfe));
        std::vector<std::unique_ptr<TRemotable>> items;
        items.push_back(std::make_unique<LoggedField>(log, "array item"));
        message.AddObjects(QStringLiteral("fields"), services::Array_Of_fieldTO(),
                           std::move(items));
        EXPECT_NE(message.Object<services::MDFe2>(QStringLiteral("mdfe")), nullptr);
    }
    EXPECT_THAT(log, ::testing::UnorderedElementsAre("inside a part", "array item"));
}

} // namespace
} // namespace vazod::soap::test
