# panelconfig_fuzzer(<name> LIBS <targets...>) per fuzz_<name>.cpp in this folder.
panelconfig_fuzzer(linkreceiver LIBS pc_link)
panelconfig_fuzzer(projectfile LIBS pc_projectfile)
panelconfig_fuzzer(replies LIBS pc_link)
