/**
 * The check of a caller's own binding classes against this jar's bridge: which declared natives
 * the bridge exports, and which fields of the value classes it needs are there.
 */
package com.tesk.vx.check;
