# The main window: menus, toolbar, status bar, polls, the per-user switches and their screens.
target_sources(shell PRIVATE
    MDICorvale.h MDICorvale.cpp
    MenuTable.h MenuTable.cpp
    MenuActions.h MenuActions.cpp
    PollLogic.h PollLogic.cpp
    ProgramVersion.h ProgramVersion.cpp
    ReportRequests.h ReportRequests.cpp
    UserSettingsSwitches.h UserSettingsSwitches.cpp
    frmUserSettings.h frmUserSettings.cpp
    frmUserUpdate.h frmUserUpdate.cpp
    frmPassword.h frmPassword.cpp
)
target_compile_definitions(shell PRIVATE CORVALE_PROGRAM_VERSION="${PROJECT_VERSION}")
target_link_libraries(shell PUBLIC platform_agent platform_settings platform_forms platform_db)
