# Report output: PrepareReport and ShowReport, and the report viewer window.
target_sources(shell PRIVATE
    Module1Reports.h ReportOutput.cpp
    frmReportViewer.h frmReportViewer.cpp
)
target_link_libraries(shell PUBLIC platform_reports platform_forms platform_db)
