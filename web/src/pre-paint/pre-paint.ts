// Inlined at the top of the page, before the stylesheet: the stored language, direction, palette
// and mode are on the document, a signed-out start has its sign-in screen and a signed-in start asks
// for the table client's and the frame's code (at a board's address for the board's tasks and code
// too), before the first frame, without waiting for the entry script.
import { showStaticSignInWhenParsed } from '@/features/auth/static-sign-in'
import { preloadSignedInModulesWhenParsed } from '@/features/auth/signed-in-preload'
import { preloadBoardModulesHere, startEarlyBoardReadHere } from '@/features/flows/board-start'
import { applyStoredDocumentMarks } from '@/lib/document-marks'

// The board's tasks read first: it is the start's longest wait.
startEarlyBoardReadHere()
applyStoredDocumentMarks()
showStaticSignInWhenParsed()
preloadSignedInModulesWhenParsed()
// After the frame's code, which every signed-in page draws first.
preloadBoardModulesHere()
