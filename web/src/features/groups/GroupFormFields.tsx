import { useTranslation } from 'react-i18next'
import { IconPicker } from '@/components/flow-icons/IconPicker'
import { Label } from '@/components/ui/label'
import { GroupColorPicker } from './GroupColorPicker'
import type { GroupForm } from './useGroupForm'

/** Name, description, colour and icon of a group. */
export function GroupFormFields({ form, busy }: { form: GroupForm; busy: boolean }) {
  const { t } = useTranslation()
  return (
    <div className="flex flex-col gap-4">
      <form.AppField name="name">
        {(field) => (
          <field.TextField
            id="group-name"
            label={t('groups.form.name')}
            required
            autoFocus
            placeholder={t('groups.form.namePlaceholder')}
          />
        )}
      </form.AppField>
      <form.AppField name="description">
        {(field) => (
          <field.TextareaField
            id="group-description"
            label={t('groups.form.description')}
            rows={3}
            placeholder={t('groups.form.descriptionPlaceholder')}
          />
        )}
      </form.AppField>
      <form.Field name="color">
        {(field) => (
          <div className="flex flex-col gap-2">
            <Label>{t('groups.form.color')}</Label>
            <GroupColorPicker value={field.state.value} disabled={busy} onChange={field.handleChange} />
          </div>
        )}
      </form.Field>
      <form.Field name="icon">
        {(field) => (
          <div className="flex flex-col gap-2">
            <Label>{t('groups.form.icon')}</Label>
            <IconPicker value={field.state.value} disabled={busy} onChange={(id) => field.handleChange(id)} />
          </div>
        )}
      </form.Field>
    </div>
  )
}
