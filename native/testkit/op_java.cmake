# Writes the test kit's Op enum (com/tesk/vx/testsupport/Op.java under OUT) from the runtime's
# operation list, so that the Java names of the operations follow that one list:
#   cmake -DLIST=<frame/operations.h> -DOUT=<generated sources> -P op_java.cmake
# The file is rewritten only when its text changes, so javac sees no change on a rebuild.
cmake_minimum_required(VERSION 3.16)
include("${CMAKE_CURRENT_LIST_DIR}/write_changed.cmake")

if(NOT LIST OR NOT OUT)
  message(FATAL_ERROR "usage: cmake -DLIST=<operations.h> -DOUT=<dir> -P op_java.cmake")
endif()

# The list's lines end with a backslash, which would escape CMake's list separator: dropped first.
file(READ "${LIST}" content)
string(REPLACE "\\" "" content "${content}")
string(REGEX MATCHALL "\n *OP\\([^\n]*" lines "${content}")
set(constants "")
set(count 0)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "OP\\(([A-Za-z0-9]+), ([0-9]+), (.*)\\) *$")
    message(FATAL_ERROR "${LIST}: an operation line this script cannot read: ${line}")
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(ordinal "${CMAKE_MATCH_2}")
  set(params "${CMAKE_MATCH_3}")
  # VxGetBoxContents2 -> VX_GET_BOX_CONTENTS2
  string(REGEX REPLACE "([A-Z])" "_\\1" constant "${name}")
  string(SUBSTRING "${constant}" 1 -1 constant)
  string(TOUPPER "${constant}" constant)
  # Each parameter as "name" for a scalar and "*name" for a pointer (every kind but Handle and U32).
  string(REGEX MATCHALL "\\([^(),]+, [A-Za-z0-9_]+, [A-Za-z0-9]+(\\([0-9, ]*\\))?\\)" each "${params}")
  set(args "")
  set(signature "")
  foreach(param IN LISTS each)
    string(REGEX REPLACE "^\\([^(),]+, ([A-Za-z0-9_]+), ([A-Za-z0-9]+).*" "\\1;\\2" parts "${param}")
    list(GET parts 0 pname)
    list(GET parts 1 kind)
    if(kind STREQUAL "Handle" OR kind STREQUAL "U32")
      string(APPEND args ", \"${pname}\"")
    else()
      string(APPEND args ", \"*${pname}\"")
    endif()
    if(signature)
      string(APPEND signature ", ")
    endif()
    string(APPEND signature "${pname}")
  endforeach()
  if(count GREATER 0)
    string(APPEND constants ",\n")
  endif()
  string(APPEND constants "    /** {@code ${name}(${signature})}, export ordinal ${ordinal}. */\n")
  string(APPEND constants "    ${constant}(\"${name}\", ${ordinal}${args})")
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${LIST} lists no operation")
endif()

set(text "// Written by native/testkit/op_java.cmake from native/frame/operations.h; edit the list, not this file.
package com.tesk.vx.testsupport;

import java.util.Arrays;
import java.util.Collections;
import java.util.List;

/**
 * The runtime's operations, in the order of the native build's operation list (the stand-in's
 * operation table has the same order). Each is named as the runtime names it
 * ({@link #runtimeName()}, {@code VxGetInfo}); its arguments are numbered from 0 in the
 * operation's order, as {@link StandIn.Call#arg(int)} and the writes of an answer number them.
 */
public enum Op {
${constants};

    private final String runtimeName;
    private final int exportOrdinal;
    private final List<String> parameters;
    private final boolean[] pointer;

    Op(String runtimeName, int exportOrdinal, String... parameters) {
        this.runtimeName = runtimeName;
        this.exportOrdinal = exportOrdinal;
        String[] names = new String[parameters.length];
        this.pointer = new boolean[parameters.length];
        for (int i = 0; i < parameters.length; i++) {
            pointer[i] = parameters[i].startsWith(\"*\");
            names[i] = pointer[i] ? parameters[i].substring(1) : parameters[i];
        }
        this.parameters = Collections.unmodifiableList(Arrays.asList(names));
    }

    /**
     * The operation's name in the runtime.
     *
     * @return for example {@code \"VxGetInfo\"}
     */
    public String runtimeName() {
        return runtimeName;
    }

    /**
     * The number by which the Windows build imports the operation.
     *
     * @return the export ordinal
     */
    public int exportOrdinal() {
        return exportOrdinal;
    }

    /**
     * The names of the operation's parameters, in order.
     *
     * @return an unmodifiable list, empty for an operation without parameters
     */
    public List<String> parameters() {
        return parameters;
    }

    /**
     * Whether an argument passes an address (a record, a buffer, a text or an out value) rather
     * than a handle or a 32-bit value.
     *
     * @param arg the argument's index, from 0
     * @return true for a pointer argument; false for a scalar or an index the operation does not have
     */
    public boolean isPointer(int arg) {
        return arg >= 0 && arg < pointer.length && pointer[arg];
    }

    /**
     * The operation of a name: the runtime's ({@code \"VxAccess\"}) or the one the Java layer
     * reports in {@code VxException.operation()} and the native method's ({@code \"vxAccess\"}).
     *
     * @param name the name
     * @return the operation
     * @throws IllegalArgumentException when the runtime has no operation of that name
     */
    public static Op forName(String name) {
        if (name != null && name.startsWith(\"vx\")) {
            name = \"Vx\" + name.substring(2);
        }
        for (Op op : values()) {
            if (op.runtimeName.equals(name)) {
                return op;
            }
        }
        throw new IllegalArgumentException(\"no such runtime operation: \" + name);
    }

    /** The runtime's name, so that lists of calls print as the runtime names its operations. */
    @Override
    public String toString() {
        return runtimeName;
    }
}
")
vx_write_changed("${OUT}/com/tesk/vx/testsupport/Op.java" "${text}")
