// A plug-in's exports as a host sees them: GetRegisterInfo from the shared body
// hands out the model code and a factory whose managers keep the base defaults
// of the slots a model does not override.
#include <gtest/gtest.h>

#include "dev_manager_interface.h"

namespace {

class MinimalManager : public IDevManager {
public:
    int GetPageCount() override { return 0; }
    QWidget* CreatePage(int, QWidget*) override { return nullptr; }
    int Upload(CModbusR*, std::atomic<int>*, std::atomic<int>*) override { return cfg::kTransferFailed; }
    int Download(CModbusR*, std::atomic<int>*, std::atomic<int>*) override { return cfg::kTransferFailed; }
    int GetConfigSize() override { return 4; }
    int LoadFromBuffer(const char*, unsigned) override { return 0; }
    int SaveToBuffer(char*, unsigned) override { return 0; }
};

std::shared_ptr<IDevManager> CreateMinimal() { return std::make_shared<MinimalManager>(); }

}  // namespace

TAVERIC_REGISTER_INFO(DevManagerFactory, "K04Test", CreateMinimal)

namespace {

TEST(Exports, RegisterInfoGivesTheModelAndAFactoryWithBaseDefaults) {
    // The shared body has exactly the type a host looks the export up as.
    const GetRegisterInfoFn registerInfo = &GetRegisterInfo;
    std::string name = "stale";
    DevManagerFactory factory = nullptr;
    registerInfo(name, &factory);
    EXPECT_EQ(name, "K04Test");
    ASSERT_NE(factory, nullptr);
    const std::shared_ptr<IDevManager> manager = factory();
    EXPECT_EQ(manager->InitDefault(), 0);
    EXPECT_EQ(manager->SetMode(cfg::kFileMode), 0);
    EXPECT_EQ(manager->SetVersion("1156"), 0);
    EXPECT_EQ(manager->GetConfigSize(), 4);
    EXPECT_EQ(manager->WhyNoUpload(), "") << "a model uploads unless it says why not";
}

}  // namespace
