import { AuthApiError, PostgrestError } from '@supabase/supabase-js'
import { afterAll, describe, expect, test } from 'vitest'
import { errorMessage } from './error-message'
import { switchTexts } from './i18n'

afterAll(() => switchTexts('en'))

const postgrest = (code: string, message: string) =>
  new PostgrestError({ code, message, details: '', hint: '' })

describe('errorMessage', () => {
  test.each([
    {
      name: 'a row rule refusal',
      error: postgrest('42501', 'new row violates row-level security policy for table "kb_tasks"'),
      fr: "Vous n'avez pas le droit de faire cela",
      ar: 'ليست لديك صلاحية القيام بذلك',
    },
    {
      name: 'a single row that is not there',
      error: postgrest('PGRST116', 'Cannot coerce the result to a single JSON object'),
      fr: "Cet élément n'existe plus, ou vous ne pouvez ni le voir ni le modifier",
      ar: 'لم يعد هذا موجودًا، أو لا يمكنك رؤيته أو تغييره',
    },
    {
      name: 'a duplicate',
      error: postgrest('23505', 'duplicate key value violates unique constraint "kb_groups_name_key"'),
      fr: 'Cet élément existe déjà',
      ar: 'هذا موجود بالفعل',
    },
    {
      name: 'a name longer than the server keeps',
      error: postgrest(
        '23514',
        'new row for relation "kb_channels" violates check constraint "kb_channels_name_length"',
      ),
      fr: 'Un nom peut compter au plus 100 caractères.',
      ar: 'لا يمكن أن يتجاوز الاسم 100 حرف.',
    },
    {
      name: 'a wrong password',
      error: new AuthApiError('Invalid login credentials', 400, 'invalid_credentials'),
      fr: 'Identifiants de connexion invalides',
      ar: 'بيانات تسجيل الدخول غير صحيحة',
    },
    {
      name: "our own procedure's words",
      error: postgrest('P0001', 'The last owner cannot leave the flow'),
      fr: 'The last owner cannot leave the flow',
      ar: 'The last owner cannot leave the flow',
    },
    {
      name: "our own procedure's words for a value it refuses",
      error: postgrest('22023', 'A task moves only between the columns of its flow'),
      fr: 'A task moves only between the columns of its flow',
      ar: 'A task moves only between the columns of its flow',
    },
    {
      name: 'an error of the page',
      error: new Error('Failed to fetch'),
      fr: 'Failed to fetch',
      ar: 'Failed to fetch',
    },
    { name: 'nothing to tell', error: { code: 'PGRST999' }, fr: '', ar: '' },
  ])('$name', async ({ error, fr, ar }) => {
    await switchTexts('fr')
    expect(errorMessage(error)).toBe(fr)
    await switchTexts('ar')
    expect(errorMessage(error)).toBe(ar)
  })

  test('English keeps the sign-in service’s words for a wrong password', async () => {
    await switchTexts('en')
    expect(errorMessage(new AuthApiError('Invalid login credentials', 400, 'invalid_credentials'))).toBe(
      'Invalid login credentials',
    )
  })
})
