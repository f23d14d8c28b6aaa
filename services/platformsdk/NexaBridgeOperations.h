/*
 * Turns one list of operations into matching C++ declarations and Java calls. Each table takes the
 * name of another macro as X and applies it to every row: an interface passes the abstract form,
 * an Android header the override form, and an Android source file a small macro that adds its
 * class name and passes the row to the forwarder. A row's name is both the C++ method and the text
 * of the Java method name, so renaming it changes both. Row order sets the order in which the
 * virtual methods are declared.
 */
#pragma once
// The operations of the platform SDK's two Java bridge classes, one table each. Every row is
// one Java static method of the same name, called with the operation's arguments in order:
//   X(result type, name, (typed parameters), argument names...)
// The abstract interfaces, their Android implementations and the implementations' one-line
// forwarders are all made from these tables, so a method cannot be declared in one place and
// forgotten in another. `initSDK` stands outside the table: it also keeps the result callback.
#include <cstdint>
#include <string>

// GameInterface, in slot order after initSDK.
#define PLATFORM_SDK_GAME_OPERATIONS(X)                                                                        \
    X(void, login, ())                                                                                         \
    X(void, servers, ())                                                                                       \
    X(void, roles, ())                                                                                         \
    X(void, gameStarted,                                                                                       \
      (bool newRole, std::int32_t serverId, const std::string& serverName, const std::string& roleId,          \
       const std::string& roleName, const std::string& roleType, std::int32_t roleGender, std::int32_t roleLevel, \
       const std::string& partyId, const std::string& partyName, std::int32_t balance, std::int32_t vipLevel,  \
       const std::string& battlePoints, const std::string& roleCreateTime, const std::string& roleData),        \
      newRole, serverId, serverName, roleId, roleName, roleType, roleGender, roleLevel, partyId, partyName,    \
      balance, vipLevel, battlePoints, roleCreateTime, roleData)                                               \
    X(void, roleUpdate,                                                                                        \
      (const std::string& roleName, const std::string& roleType, std::int32_t roleGender, std::int32_t roleLevel, \
       const std::string& partyId, const std::string& partyName, std::int32_t balance, std::int32_t vipLevel,  \
       const std::string& battlePoints, const std::string& roleData),                                          \
      roleName, roleType, roleGender, roleLevel, partyId, partyName, balance, vipLevel, battlePoints, roleData) \
    X(void, renewPay, ())                                                                                      \
    X(void, pay, (const std::string& gameProductId, const std::string& gameOrderId, const std::string& pushInfo), \
      gameProductId, gameOrderId, pushInfo)                                                                    \
    X(void, products, ())                                                                                      \
    X(void, logout, ())                                                                                        \
    X(void, exitGame, ())                                                                                      \
    X(void, del, ())                                                                                           \
    X(bool, delAvailable, ())                                                                                  \
    X(void, serviceCenter, ())                                                                                 \
    X(bool, serviceCenterAvailable, ())                                                                        \
    X(void, killGame, ())                                                                                      \
    X(void, biEvent, (const std::string& eventCode, const std::string& extend), eventCode, extend)            \
    X(void, tripartiteEvent, (const std::string& eventCode, const std::string& extend), eventCode, extend)    \
    X(void, bind, ())                                                                                          \
    X(bool, bindAvailable, ())                                                                                 \
    X(void, share, (const std::string& title, const std::string& content, const std::string& imagePath),     \
      title, content, imagePath)                                                                               \
    X(bool, shareAvailable, ())                                                                                \
    X(void, survey, ())                                                                                        \
    X(bool, surveyAvailable, ())                                                                               \
    X(void, requestReview, ())                                                                                 \
    X(void, placard, ())                                                                                       \
    X(bool, placardAvailable, ())                                                                              \
    X(bool, placardUpdated, ())                                                                                \
    X(void, cdKey, ())                                                                                         \
    X(bool, cdKeyAvailable, ())                                                                                \
    X(bool, functionOff, (const std::string& functionKey), functionKey)                                       \
    X(void, showToast, (const std::string& msg), msg)                                                          \
    X(void, ad, (const std::string& tag), tag)                                                                 \
    X(bool, adAvailable, ())                                                                                   \
    X(void, invite, ())                                                                                        \
    X(bool, inviteAvailable, ())                                                                               \
    X(void, friends, ())                                                                                       \
    X(bool, friendsAuthorised, ())                                                                             \
    X(bool, friendsAvailable, ())                                                                              \
    X(void, showTerms, (const std::string& code), code)

// ConfigInterface, in slot order.
#define PLATFORM_SDK_CONFIG_OPERATIONS(X) \
    X(std::string, area, ())              \
    X(std::int32_t, gameId, ())           \
    X(std::string, gameKey, ())           \
    X(std::int32_t, channelId, ())        \
    X(std::string, deviceId, ())          \
    X(std::string, mediaId, ())           \
    X(std::string, sdkHost, ())           \
    X(std::int64_t, freeSpace, ())        \
    X(std::string, language, ())          \
    X(bool, appReview, ())                \
    X(bool, appDebug, ())

// Declarations made from a row.
#define PLATFORM_SDK_DECLARE_ABSTRACT(R, name, params, ...) virtual R name params = 0;
// The row for pay becomes a void pay with three string parameters, marked override, so the
// compiler rejects it if it differs from the abstract method. The parameter list stays inside its
// own parentheses because its commas would otherwise split the macro's arguments. The argument
// names at the end of a row are ignored here and used only by the forwarder, where they must
// repeat the parameters in the same order. With no arguments, as in login, the forwarder also
// drops the comma after the method name. A source file that expands the forwarder must include
// PlatformGame.h for the log tag.
#define PLATFORM_SDK_DECLARE_OVERRIDE(R, name, params, ...) R name params override;
// The forwarder of a row in class Cls, which holds the Java class as javaClass_. A failure line
// names the class, the method and Java's exception; results are never logged.
#define PLATFORM_SDK_DEFINE_FORWARDER(Cls, R, name, params, ...)                                             \
    R Cls::name params {                                                                                   \
        return javaClass_.CallStaticOrDefault<R>(PlatformGame::LOG_TAG, #name __VA_OPT__(, ) __VA_ARGS__); \
    }
