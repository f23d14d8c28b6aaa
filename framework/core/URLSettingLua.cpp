/*
 * Binds the address entries to the scripts as static properties of one class; the acceptance
 * check, the loopback switch and Clear are not part of this binding.
 */
#include "framework/core/URLSetting.h"
#include "platform/lua/LuaModule.h"

void BindURLSetting(lua::Module& m) {
    m.Class<URLSetting>("URLSetting")
        .StaticProperty("START_UP_URL", &URLSetting::START_UP_URL)
        .StaticProperty("SERVER_RESOURCE_URL", &URLSetting::SERVER_RESOURCE_URL)
        .StaticProperty("APP_DOWNLOAD_URL", &URLSetting::APP_DOWNLOAD_URL)
        .StaticProperty("LOGIN_URL", &URLSetting::LOGIN_URL)
        .StaticProperty("REPORT_ERROR_URL", &URLSetting::REPORT_ERROR_URL)
        .StaticProperty("SERVER_LIST_URL", &URLSetting::SERVER_LIST_URL)
        .StaticProperty("NOTICE_URL", &URLSetting::NOTICE_URL);
}
