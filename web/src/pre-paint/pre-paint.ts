// Inlined at the top of the page, before the stylesheet: the stored language, direction, palette
// and mode are on the document, a signed-out start has its sign-in screen and a signed-in start asks
// for the table client's and the frame's code, before the first frame, without waiting for the entry
// script.
import { showStaticSignInWhenParsed } from '@/features/auth/static-sign-in'
import { preloadSignedInModulesWhenParsed } from '@/features/auth/signed-in-preload'
import { applyStoredDocumentMarks } from '@/lib/document-marks'

applyStoredDocumentMarks()
showStaticSignInWhenParsed()
preloadSignedInModulesWhenParsed()
