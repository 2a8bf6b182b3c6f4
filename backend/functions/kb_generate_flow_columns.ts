import { defineFunction, FunctionError, jsonResponse, readJson } from '../src/functions/define'
import {
  checkDescription,
  descriptionLanguage,
  parseColumnNames,
  suggestColumns,
} from './ai/column-suggestions'
import { chooseModel } from './ai/model-choice'
import { serviceReply } from './ai/model-service'
import { readerLanguage } from './ai/offline-texts'

const SYSTEM = `You design Kanban boards. Given a description of a business process, answer only a JSON array
of 3 to 7 column names, each 1 to 50 characters, in the order work moves through them, in the description's language.`

/** Column names for an empty board from a description of the work: `{ columns }`. */
export default defineFunction({
  async handle({ request, caller, ctx }) {
    if (!caller.userId) throw new FunctionError(401, 'Sign in to generate columns')
    const body = (await readJson(request)) as {
      description?: unknown
      flowName?: unknown
      model?: unknown
    } | null
    const description = checkDescription(body?.description)
    const flowName = typeof body?.flowName === 'string' ? body.flowName.slice(0, 100) : ''
    const model = chooseModel(ctx.config, body?.model)
    if (!model || !ctx.config.aiModel) {
      const language = descriptionLanguage(
        description,
        readerLanguage(null, request.headers.get('accept-language')),
      )
      return jsonResponse({ columns: suggestColumns(description, language) })
    }
    const reply = await serviceReply({
      service: ctx.config.aiModel,
      model,
      system: SYSTEM,
      prompt: `Flow: ${flowName}\nProcess: ${description.slice(0, 4000)}`,
      signal: request.signal,
    })
    const columns = parseColumnNames(reply)
    if (!columns) throw new FunctionError(502, 'The AI service did not suggest usable columns')
    return jsonResponse({ columns })
  },
})
