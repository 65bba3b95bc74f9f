# The outside addresses the main menu opens, shared by the desktop and the browser builds; a release build
# sets its own.
set(DUNK_RATE_US_URL "https://play.google.com/store/search?q=Dunk%20Storm&c=apps" CACHE STRING "Rate-us address")
set(DUNK_MORE_GAMES_URL "https://play.google.com/store/search?q=basketball&c=apps" CACHE STRING "More-games address")
set(DUNK_OTHER_GAME_URL "https://play.google.com/store/search?q=Dunk%20Storm&c=apps" CACHE STRING "Other-game address")
set(DUNK_PRIVACY_URL "https://www.example.com/dunkstorm/privacy" CACHE STRING "Privacy-policy address")

function(dunk_use_outside_addresses target)
  target_compile_definitions(${target} PUBLIC
    DUNK_RATE_US_URL="${DUNK_RATE_US_URL}" DUNK_MORE_GAMES_URL="${DUNK_MORE_GAMES_URL}"
    DUNK_OTHER_GAME_URL="${DUNK_OTHER_GAME_URL}" DUNK_PRIVACY_URL="${DUNK_PRIVACY_URL}")
endfunction()
