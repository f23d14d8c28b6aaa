/*
 * Exposes the bridge to the Lua scripts as one class of static properties and functions, so a
 * script's request uses the same slots as one made from C++. The slots themselves are not bound;
 * scripts reach them through the request functions.
 */
#include "platform/lua/LuaModule.h"
#include "services/sdk/MergeSdkBridge.h"

// Every request of the channel SDK; a Lua function is the one-shot callback of its request.
void BindMergeSdkBridge(lua::Module& m) {
    using B = MergeSdkBridge;
    // The quoted names are what scripts call, so changing one, even the spelling of
    // OnMergeSkdCallback, breaks them. LOG_TAG goes through a getter that reads the current text
    // at each access.
    m.Class<B>("MergeSdkBridge")
        .StaticProperty("IsMergeSdk", &B::IsMergeSdk)
        .StaticProperty("IsReleaseMode", &B::IsReleaseMode)
        .StaticProperty("IsDebug", &B::IsDebug)
        .StaticProperty("LOG_TAG", [] { return B::LOG_TAG; })
        .Static("InitialSdk", &B::InitialSdk)
        .Static("Login", &B::Login)
        .Static("Logout", &B::Logout)
        .Static("SetLogoutCallback", &B::SetLogoutCallback)
        .Static("Pay", &B::Pay)
        .Static("ShowAd", &B::ShowAd)
        .Static("Exit", &B::Exit)
        .Static("GetParam", &B::GetParam)
        .Static("SubmitExtraData", &B::SubmitExtraData)
        .Static("OpenUrl", &B::OpenUrl)
        .Static("ReqNotice", &B::ReqNotice)
        .Static("ReqRedeemCodeState", &B::ReqRedeemCodeState)
        .Static("ReqRedeemCode", &B::ReqRedeemCode)
        .Static("ReqCustomService", &B::ReqCustomService)
        .Static("ReqSurveyState", &B::ReqSurveyState)
        .Static("ReqSurveyInfo", &B::ReqSurveyInfo)
        .Static("ReqSurveyList", &B::ReqSurveyList)
        .Static("ReqSubmitSurvey", &B::ReqSubmitSurvey)
        .Static("OnMergeSkdCallback", &B::OnMergeSkdCallback);
}
